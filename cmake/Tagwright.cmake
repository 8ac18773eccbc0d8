# Shared compile settings and helpers for Tagwright targets.

add_library(tagwright_options INTERFACE)
target_compile_options(tagwright_options INTERFACE -Wall -Wextra -Wpedantic)
if(TAGWRIGHT_WERROR)
    target_compile_options(tagwright_options INTERFACE -Werror)
endif()
if(TAGWRIGHT_SANITIZE)
    target_compile_options(tagwright_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                       -fno-sanitize-recover=undefined)
    target_link_options(tagwright_options INTERFACE -fsanitize=address,undefined)
endif()
if(TAGWRIGHT_FUZZ)
    # Coverage feedback for libFuzzer in every library; the fuzz programs add the fuzzer's main at link time.
    target_compile_options(tagwright_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_compile_definitions(tagwright_options INTERFACE QT_NO_KEYWORDS
                                                       TAGWRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                       TAGWRIGHT_BINARY_DIR="${PROJECT_BINARY_DIR}")

# tagwright_library(<name> [SOURCES <files>...] [DEPS <targets>...])
# A static library from every .cpp under the calling folder, so that adding a class needs no list edit; or
# from the SOURCES given, for a folder that holds more than one library.
function(tagwright_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(ARG_SOURCES)
        set(sources ${ARG_SOURCES})
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC tagwright_options ${ARG_DEPS})
endfunction()

# tagwright_test(<name> [SOURCES <files>...] [DEPS <targets>...])
# A GoogleTest program registered with CTest; without SOURCES it takes every .cpp of the calling folder.
function(tagwright_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    add_dependencies(${name} tagwright_assets)
    target_link_libraries(${name} PRIVATE tagwright_options tagwright_test_support ${ARG_DEPS}
                                          GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
