# kv_add_module(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...])
# One static library per module folder; headers are included as
# "module/Header.h" from the src/ folder.
function(kv_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kv_build_flags ${ARG_PRIVATE_DEPS})
endfunction()

# kv_add_test(NAME SOURCES... DEPS targets...)
# One GoogleTest program per module, registered with CTest as one test.
function(kv_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                                          kv_build_flags)
    target_compile_definitions(${name} PRIVATE
        KV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    add_test(NAME ${name} COMMAND ${name})
endfunction()
