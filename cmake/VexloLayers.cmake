# The layering test. The configure step writes down what the build says of each layer (its folder, its
# links, what it may include through them); CheckLayers.cmake holds that against the layer table
# (VexloLayerTable.cmake) and against the includes of every source file.

set(VEXLO_LAYER_CHECKER ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
set(VEXLO_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/VexloLayerTable.cmake)

function(_vexlo_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _vexlo_collect_targets(${subdir} nested)
    list(APPEND targets ${nested})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A link list split into project targets (aliases resolved) and everything else (imported targets,
# library names, flags). Generator expressions are left out: the one a static library's interface
# holds is $<LINK_ONLY:...>, its private links, which are in LINK_LIBRARIES already.
function(_vexlo_split_links list_property target project_out other_out)
  get_target_property(links ${target} ${list_property})
  if(NOT links)
    set(links "")
  endif()
  set(project "")
  set(other "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<")
      continue()
    endif()
    if(TARGET "${link}")
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        list(APPEND project ${link})
        continue()
      endif()
    endif()
    list(APPEND other ${link})
  endforeach()
  set(${project_out} ${project} PARENT_SCOPE)
  set(${other_out} ${other} PARENT_SCOPE)
endfunction()

# What a target's own sources may include: itself, what it links, and from there every public link.
function(_vexlo_link_closure target out)
  _vexlo_split_links(LINK_LIBRARIES ${target} pending unused)
  set(closure ${target})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${next})
    _vexlo_split_links(INTERFACE_LINK_LIBRARIES ${next} public unused)
    list(APPEND pending ${public})
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Writes `file`: every library and program defined under src/ and apps/ of the current project, each
# with its folder, the project targets and third-party libraries it links, the third-party ones it
# links publicly, and the targets whose headers it may include.
function(vexlo_write_layers file)
  _vexlo_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(layers "")
  set(body "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    if(NOT (type MATCHES "LIBRARY$" OR type STREQUAL "EXECUTABLE") OR NOT folder MATCHES "^(src|apps)/")
      continue()
    endif()
    list(APPEND layers ${target})
    _vexlo_split_links(LINK_LIBRARIES ${target} links third_party)
    _vexlo_split_links(INTERFACE_LINK_LIBRARIES ${target} interface_links public_third_party)
    list(APPEND links ${interface_links})
    list(APPEND third_party ${public_third_party})
    list(REMOVE_DUPLICATES links)
    list(REMOVE_DUPLICATES third_party)
    _vexlo_link_closure(${target} closure)
    string(APPEND body
           "set(layer_folder_${target} [==[${folder}]==])\n"
           "set(layer_links_${target} [==[${links}]==])\n"
           "set(layer_third_party_${target} [==[${third_party}]==])\n"
           "set(layer_public_third_party_${target} [==[${public_third_party}]==])\n"
           "set(layer_uses_${target} [==[${closure}]==])\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT
       "# Written by cmake/VexloLayers.cmake from the build's targets.\nset(layer_targets [==[${layers}]==])\n${body}"
       @ONLY)
endfunction()

# The layering test of this tree, and the test that it fails on a planted tree.
function(vexlo_add_layering_tests)
  set(layers_file ${CMAKE_BINARY_DIR}/layers.cmake)
  vexlo_write_layers(${layers_file})
  if(VEXLO_BUILD_TESTS)
    add_test(NAME vexlo_layering
             COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers_file} -DTABLE=${VEXLO_LAYER_TABLE}
                     -DROOT=${PROJECT_SOURCE_DIR} -P ${VEXLO_LAYER_CHECKER})
    set(fixture ${PROJECT_SOURCE_DIR}/tests/layering)
    add_test(NAME vexlo_layering_catches_planted_faults
             COMMAND ${CMAKE_COMMAND} -DPROJECT_ROOT=${PROJECT_SOURCE_DIR} -DPLANTED=${fixture}/planted
                     -DWORK=${CMAKE_BINARY_DIR}/tests/layering -P ${fixture}/PlantedLayersTest.cmake)
  endif()
endfunction()
