# kv_module_headers(TARGET FOLDER [RECURSE])
# Gives TARGET an include root of its own in the build tree, holding links to
# the headers of src/FOLDER (and of its subfolders with RECURSE), so they are
# reached as "FOLDER/Header.h". A target sees the headers of the modules it
# links and no others: including a header of a module it does not declare
# fails to compile. The links follow the sources, so an edited header
# rebuilds what includes it; a new or removed header reconfigures the build.
function(kv_module_headers target folder)
    cmake_parse_arguments(ARG "RECURSE" "" "" ${ARGN})
    set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    if(ARG_RECURSE)
        file(GLOB_RECURSE headers RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.h)
    else()
        file(GLOB headers RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.h)
    endif()
    file(REMOVE_RECURSE ${root})
    foreach(header IN LISTS headers)
        get_filename_component(sub ${root}/${folder}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${sub})
        file(CREATE_LINK ${dir}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# kv_module_include_root(VAR TARGET): the include root kv_module_headers
# made for TARGET, for a helper program that compiles a few of its files
# without linking the module.
function(kv_module_include_root var target)
    set(${var} ${PROJECT_BINARY_DIR}/include/${target} PARENT_SCOPE)
endfunction()

# kv_add_module(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...]
#               [FOLDER folder] [RECURSE])
# One static library per module folder. DEPS are the modules its public
# headers include (PUBLIC), PRIVATE_DEPS those only its .cpp files use.
# A module under src/ reaches headers through kv_module_headers (FOLDER
# defaults to the folder's path below src/); one elsewhere (the catalog
# compiler's pieces) sees the whole of src/ from its own sources.
function(kv_add_module name)
    cmake_parse_arguments(ARG "RECURSE" "FOLDER" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_FOLDER)
        set(folder ${ARG_FOLDER})
    endif()
    if(folder MATCHES "^\\.\\.")
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    elseif(ARG_RECURSE)
        kv_module_headers(${name} ${folder} RECURSE)
    else()
        kv_module_headers(${name} ${folder})
    endif()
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
