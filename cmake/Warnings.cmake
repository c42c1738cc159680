# Warning and sanitizer flags for every target of the project (not for
# third-party code, which we never build here).
add_library(kv_build_flags INTERFACE)
target_compile_options(kv_build_flags INTERFACE -Wall -Wextra -Wpedantic)
if(KV_WERROR)
    target_compile_options(kv_build_flags INTERFACE -Werror)
endif()
if(KV_SANITIZE)
    target_compile_options(kv_build_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(kv_build_flags INTERFACE -fsanitize=address,undefined)
endif()
