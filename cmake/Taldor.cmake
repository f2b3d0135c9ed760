# The kinds of target the project builds. Sources are found by folder, so a new file needs no edit here.

# taldor_library(<name> <libraries it links>...): every .cpp of this folder except main.cpp.
function(taldor_library name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# taldor_test(<name> <libraries>...): every .cpp of this folder as the test program <name>_tests.
function(taldor_test name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARGN} test_main)
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# taldor_benchmark(<name> <libraries>...): <name>.cpp as the program bench_<name>.
function(taldor_benchmark name)
    add_executable(bench_${name} ${name}.cpp)
    target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark_main)
endfunction()

# taldor_fuzzer(<name> LIBRARIES ... [SEEDS <directories>...]): <name>.cpp as the libFuzzer program fuzz_<name>
# and a test that runs it for a bounded time. Without TALDOR_FUZZ the source is only compiled.
function(taldor_fuzzer name)
    cmake_parse_arguments(arg "" "" "LIBRARIES;SEEDS" ${ARGN})
    if(NOT TALDOR_FUZZ)
        add_library(fuzz_${name} OBJECT ${name}.cpp)
        target_link_libraries(fuzz_${name} PRIVATE ${arg_LIBRARIES})
        return()
    endif()
    add_executable(fuzz_${name} ${name}.cpp)
    target_link_libraries(fuzz_${name} PRIVATE ${arg_LIBRARIES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    # A fixed seed keeps a CI run close to the one before it; run the program by hand to explore further. Without the
    # entropic choice of inputs, whose bookkeeping grows with the program's coverage points, the slowest targets run
    # three to five times as many inputs in their 20 seconds (interview 164 and 570 a second, layout 142 and 212).
    add_test(NAME fuzz.${name} COMMAND fuzz_${name} -seed=1 -entropic=0 -max_total_time=20 -timeout=20 ${corpus}
        ${arg_SEEDS})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
endfunction()

# taldor_subfolders(): adds every subfolder that has a CMakeLists.txt.
function(taldor_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# taldor_resources(<script> <output>): compiles a resource script; see tools/resc/README.md.
function(taldor_resources script output)
    cmake_path(GET output FILENAME name)
    set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${name}.d)
    add_custom_command(OUTPUT ${output} DEPENDS resc ${script} DEPFILE ${depfile} VERBATIM
                       COMMAND resc ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${output} ${CMAKE_SOURCE_DIR} ${depfile})
endfunction()
