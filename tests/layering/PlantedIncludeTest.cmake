# Runs the layering checker on a planted tree and fails unless it rejects exactly the bad includes,
# so the real check cannot pass by finding nothing.
#   cmake -DLAYERS=<build>/layers.cmake -DCHECKER=<CheckLayers.cmake> -DROOT=<planted tree> -P PlantedIncludeTest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${LAYERS} -DROOT=${ROOT} -P ${CHECKER}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "checker output:\n${output}")

if(result EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree with forbidden includes")
endif()
set(expected
    "src/level/PlantedInclude.cpp:6: \"platform/sdl/Forbidden.h\" belongs to vexlo_sdl, which vexlo_level does not link"
    "src/level/PlantedInclude.cpp:2: \"../platform/sdl/Forbidden.h\" belongs to vexlo_sdl, which vexlo_level does not link"
    "src/level/PlantedInclude.cpp:7: \"stray/Unowned.h\" lies in no layer's folder"
    "src/stray/Unowned.h: lies in no layer's folder"
    "layering: 5 files checked, problems reported above: 4")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the checker did not report: ${line}")
  endif()
endforeach()
foreach(allowed "SameLayer.h" "Allowed.h" "NotInTheTree.h")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the checker reported an allowed include: ${allowed}")
  endif()
endforeach()
