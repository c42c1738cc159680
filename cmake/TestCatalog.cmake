# kv_test_catalog()
#
# Runs kvr-build over tests/catalog-source into
# ${CMAKE_BINARY_DIR}/test-catalog: the test catalog's tables, searchwork.bin,
# KVR01TXT.DAT and KVR01IMG.DAT. Nothing shipped links it; a test that reads
# the files adds a dependency on the target kv_test_catalog and finds them in
# KV_TEST_CATALOG_DIR.
function(kv_test_catalog)
    set(source_dir ${PROJECT_SOURCE_DIR}/tests/catalog-source)
    set(out_dir ${CMAKE_BINARY_DIR}/test-catalog)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*)
    set(outputs ${out_dir}/KVR01TXT.DAT ${out_dir}/KVR01IMG.DAT ${out_dir}/searchwork.bin)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND kvr-build ${source_dir} ${out_dir}
        DEPENDS kvr-build ${sources}
        COMMENT "Compiling the test catalog"
        VERBATIM)
    add_custom_target(kv_test_catalog DEPENDS ${outputs})
    set(KV_TEST_CATALOG_DIR ${out_dir} PARENT_SCOPE)
endfunction()
