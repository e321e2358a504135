# libFuzzer targets of the class loader: class files and class pools. Meant
# to be included from tests/fuzz/CMakeLists.txt (ZUB_FUZZ builds, where the
# whole build is instrumented with -fsanitize=fuzzer-no-link); seed corpora
# are in tests/fuzz/corpus/<target>.
foreach(target classfile_fuzz classpool_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp)
  target_link_libraries(${target} PRIVATE zubpack_lib zubvm)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
