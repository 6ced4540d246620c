# A statically linked Windows GUI program that runs on a bare Windows 7 SP1:
# only system DLLs are imported, and the PE header asks for Windows 7.
include(${CMAKE_CURRENT_LIST_DIR}/DelayImport.cmake)
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} --codepage=1252")

# RESOURCE_FILES: the files the resource script pulls in (images, manifest),
# which CMake does not see by itself: a change to one rebuilds the resources.
# The images are made by the target `images` (cmake/Images.cmake).
# LIBRARIES: system DLLs beyond the framework's, loaded at start-up.
# DELAY_LOAD: system DLLs loaded only when the program first calls into them.
function(add_windows_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES;DEFINITIONS;RESOURCE_FILES;LIBRARIES;DELAY_LOAD" ${ARGN})
  add_executable(${name} WIN32 ${ARG_SOURCES} "${CMAKE_SOURCE_DIR}/cmake/SilentTerminate.cpp")
  foreach(source ${ARG_SOURCES})
    if(source MATCHES "\\.rc$")
      set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${ARG_RESOURCE_FILES})
    endif()
  endforeach()
  add_dependencies(${name} images)
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES} "${IMAGES_DIR}")
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name} PRIVATE framework ${ARG_LIBRARIES})
  if(ARG_DELAY_LOAD)
    target_delay_load(${name} ${ARG_DELAY_LOAD})
  endif()
  target_link_options(${name} PRIVATE
    -static -s -mwindows -Wl,--gc-sections
    -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1
    -Wl,--major-os-version,6 -Wl,--minor-os-version,1)
endfunction()
