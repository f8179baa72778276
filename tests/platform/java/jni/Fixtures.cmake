# The test VM: one Java VM per process with the stand-ins of the device's Java classes (the engine's
# player activity, the plugin's classes, and probes of every kind) on its class path, compiled at
# build time with javac, and the VM's own count of JNI references. Included by the tests and by the
# benchmarks, which may be built without the tests.
if(NOT TARGET vexlo_test_vm)
  find_package(Java 11 REQUIRED COMPONENTS Development)
  include(UseJava)
  set(stand_ins ${CMAKE_CURRENT_LIST_DIR}/java)
  set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
  add_jar(vexlo_java_stand_ins
    SOURCES
      ${stand_ins}/android/app/Activity.java
      ${stand_ins}/android/content/Context.java
      ${stand_ins}/android/content/Intent.java
      ${stand_ins}/com/tarvo/mobileapp/plimsa/AudioPlayer.java
      ${stand_ins}/com/tarvo/mobileapp/plimsa/ConvertResult.java
      ${stand_ins}/com/tarvo/mobileapp/plimsa/Plimsa.java
      ${stand_ins}/com/tarvo/mobileapp/plimsa/PrivacyActivity.java
      ${stand_ins}/com/tarvo/mobileapp/plimsa/SelectAudioActivity.java
      ${stand_ins}/com/tarvo/mobileapp/plimsa/SongTags.java
      ${stand_ins}/com/vexlo/engine/PlayerActivity.java
      ${stand_ins}/com/vexlo/test/BrokenInit.java
      ${stand_ins}/com/vexlo/test/Kinds.java
      ${stand_ins}/com/vexlo/test/PluginScript.java
    OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  get_target_property(stand_in_jar vexlo_java_stand_ins JAR_FILE)

  add_library(vexlo_test_vm STATIC ${CMAKE_CURRENT_LIST_DIR}/TestVm.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceCount.cpp)
  target_include_directories(vexlo_test_vm PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vexlo_test_vm PUBLIC vexlo_jni JNI::JVM)
  target_compile_definitions(vexlo_test_vm PRIVATE VEXLO_STAND_IN_JAR="${stand_in_jar}")
  add_dependencies(vexlo_test_vm vexlo_java_stand_ins)
endif()
