# The layering test: an include of a project header is allowed only where the including target links
# the header's target, directly or through public links. The arrows are read from the targets
# themselves, so a layer added or relinked anywhere in the tree is checked without a list to keep.

set(VEXLO_LAYER_CHECKER ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)

function(_vexlo_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _vexlo_collect_targets(${subdir} nested)
    list(APPEND targets ${nested})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Project targets named by a link list. Generator expressions are left out on purpose: the one a
# static library's interface holds is $<LINK_ONLY:...>, its private links, which grant no includes.
function(_vexlo_linked_targets list_property target out)
  get_target_property(links ${target} ${list_property})
  set(found "")
  foreach(link IN LISTS links)
    if(TARGET "${link}")
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        list(APPEND found ${link})
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# What a target's own sources may include: itself, what it links, and from there every public link.
function(_vexlo_link_closure target out)
  _vexlo_linked_targets(LINK_LIBRARIES ${target} pending)
  set(closure ${target})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${next})
    _vexlo_linked_targets(INTERFACE_LINK_LIBRARIES ${next} public)
    list(APPEND pending ${public})
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Writes the layers of the tree (each library of src/ named vexlo_*, and each executable of apps/,
# with its folder and link closure) to the build tree, and adds the layering tests.
function(vexlo_add_layering_tests)
  _vexlo_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(layers "")
  set(body "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    if(type MATCHES "LIBRARY$" AND target MATCHES "^vexlo_" AND folder MATCHES "^src/")
      list(APPEND layers ${target})
    elseif(type STREQUAL "EXECUTABLE" AND folder MATCHES "^apps/")
      list(APPEND layers ${target})
    else()
      continue()
    endif()
    _vexlo_link_closure(${target} closure)
    string(APPEND body "set(layer_folder_${target} \"${folder}\")\nset(layer_uses_${target} \"${closure}\")\n")
  endforeach()
  set(layers_file ${CMAKE_BINARY_DIR}/layers.cmake)
  file(CONFIGURE OUTPUT ${layers_file} CONTENT
       "# Written by cmake/VexloLayers.cmake: each layer's folder and the targets it may include from.\nset(layer_targets \"${layers}\")\n${body}"
       @ONLY)

  if(VEXLO_BUILD_TESTS)
    add_test(NAME vexlo_layering
             COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers_file} -DROOT=${PROJECT_SOURCE_DIR} -P ${VEXLO_LAYER_CHECKER})
    set(fixture ${PROJECT_SOURCE_DIR}/tests/layering)
    add_test(NAME vexlo_layering_catches_planted_include
             COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers_file} -DCHECKER=${VEXLO_LAYER_CHECKER}
                     -DROOT=${fixture}/planted -P ${fixture}/PlantedIncludeTest.cmake)
  endif()
endfunction()
