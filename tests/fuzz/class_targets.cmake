# libFuzzer targets of the class loader (clang, -DZUB_FUZZ=ON): class files
# and class pools. Included from tests/fuzz/CMakeLists.txt; the corpora live
# in tests/fuzz/corpus/<target>.
foreach(target classfile_fuzz classpool_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE zubpack_lib zubvm)
endforeach()
