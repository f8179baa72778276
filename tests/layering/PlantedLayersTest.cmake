# Configures the planted tree (its own small CMake project) and runs the layering checker on it with
# the real layer table; fails unless the checker rejects exactly the planted faults, so the real check
# cannot pass by finding nothing.
#   cmake -DPROJECT_ROOT=<source tree> -DPLANTED=<planted tree> -DWORK=<scratch folder> -P PlantedLayersTest.cmake
set(build ${WORK}/planted-build)
file(REMOVE_RECURSE ${build})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PLANTED} -B ${build} -DVEXLO_PROJECT_ROOT=${PROJECT_ROOT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the planted tree does not configure:\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${build}/layers.cmake -DTABLE=${PROJECT_ROOT}/cmake/VexloLayerTable.cmake
                        -DROOT=${PLANTED} -P ${PROJECT_ROOT}/cmake/CheckLayers.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "checker output:\n${output}")

if(result EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree with forbidden includes and links")
endif()
set(expected
    # Includes from a layer the including one does not link: quoted, relative and angled.
    "src/level/PlantedInclude.cpp:5: \"../platform/sdl/Forbidden.h\" belongs to vexlo_sdl, which vexlo_level does not link"
    "src/level/PlantedInclude.cpp:9: \"platform/sdl/Forbidden.h\" belongs to vexlo_sdl, which vexlo_level does not link"
    "src/level/PlantedInclude.cpp:3: <platform/sdl/Forbidden.h> belongs to vexlo_sdl, which vexlo_level does not link"
    # Files outside every layer.
    "src/level/PlantedInclude.cpp:10: \"stray/Unowned.h\" lies in no layer's folder"
    "src/stray/Unowned.h: lies in no layer's folder"
    # Links the table does not allow: a layer, a third-party library, one linked publicly.
    "vexlo_scan links vexlo_sdl, which the layer table does not allow it"
    "vexlo_level links Fake::Sound, which the layer table does not give it"
    "vexlo_physics links PkgConfig::BULLET publicly: the layer table gives it privately only"
    # A link nothing includes from, and a layer the table does not know.
    "vexlo_physics links vexlo_core, which none of its files includes"
    "vexlo_extra (src/extra) has no row in the layer table"
    "layering: 6 layers and 8 files checked, problems reported above: 10")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the checker did not report: ${line}")
  endif()
endforeach()
foreach(allowed "SameLayer.h" "Allowed.h" "NotInTheTree.h" "<vector>" "glm::glm" "Relinked.cpp" "Extra.cpp")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the checker reported an allowed include or link: ${allowed}")
  endif()
endforeach()
