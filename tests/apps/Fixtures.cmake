# Another X client beside the game, as a desktop is: the game started in the background, its window
# found by title, files dragged onto it, its pointer and keys pressed, its pixels read. Included by
# the tests and by the benchmarks, which may be built without the tests.
if(NOT TARGET vexlo_desktop_fixture)
  find_package(X11 REQUIRED)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_image CONFIG REQUIRED)
  add_library(vexlo_desktop_fixture STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ForeignWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/GameProcess.cpp)
  target_include_directories(vexlo_desktop_fixture PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vexlo_desktop_fixture PUBLIC X11::X11 X11::Xtst SDL2::SDL2 SDL2_image::SDL2_image)
endif()
