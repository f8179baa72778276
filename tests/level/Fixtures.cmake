# The level fixtures: WAV files made to order and the textbook transform. Included by the tests and
# by the fuzz targets, which may be built without the tests.
if(NOT TARGET vexlo_wav_fixture)
  add_library(vexlo_wav_fixture STATIC
    ${CMAKE_CURRENT_LIST_DIR}/WavFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextbookFft.cpp)
  target_include_directories(vexlo_wav_fixture PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  vexlo_exact_float(vexlo_wav_fixture)
endif()
