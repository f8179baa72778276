# Project-wide compiler settings. The presets choose the options; nothing is repeated per target.
option(VEXLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VEXLO_WERROR "Treat warnings as errors" OFF)
option(VEXLO_FUZZ "Instrument everything for libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic)
if(VEXLO_WERROR)
  add_compile_options(-Werror)
endif()
# A template member used where its definition is not in sight only links because another file
# happened to instantiate it; clang can tell. Templates are defined where they are declared.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Wundefined-func-template)
endif()

if(VEXLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Libraries and tools get coverage instrumentation only; the fuzz targets link libFuzzer's main
# (vexlo_fuzz_target). Every sanitizer finding aborts, so libFuzzer keeps the input as a reproducer.
if(VEXLO_FUZZ)
  # clang 14 cannot emit the function-type check's prologue for the split parts of a coroutine
  # under coverage instrumentation ("Cannot represent a difference across sections"): that one
  # check stays off; every other undefined-behaviour check stays on.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Code whose results must agree to the last bit on every processor: no fused multiply-add.
# Square roots need not set errno, so they can run side by side; their values are unchanged.
function(vexlo_exact_float target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-math-errno)
endfunction()
