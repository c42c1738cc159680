# Warning and sanitizer flags for every target of the project (not for
# third-party code, which we never build here).
add_library(kv_build_flags INTERFACE)
target_compile_options(kv_build_flags INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12's -Wrestrict misfires inside libstdc++'s std::string at -O2
# (bogus overlap reports on ordinary concatenation); it finds nothing real here.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(kv_build_flags INTERFACE -Wno-restrict)
endif()
if(KV_WERROR)
    target_compile_options(kv_build_flags INTERFACE -Werror)
endif()
if(KV_SANITIZE)
    target_compile_options(kv_build_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(kv_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(KV_BUILD_FUZZ)
    # The fuzz build: every library gets coverage and the sanitizers, so a
    # fuzz target sees and checks the code it drives, not only its own file.
    # Only the targets' links add libFuzzer itself (fuzz/CMakeLists.txt).
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KV_BUILD_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    target_compile_options(kv_build_flags INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_link_options(kv_build_flags INTERFACE -fsanitize=address,undefined)
endif()
