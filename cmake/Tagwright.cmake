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

# Precompiled Qt headers: most of the compile time of a widget source is parsing Qt's headers. One target builds
# each header set once and every library and test program reuses it (GCC accepts a precompiled header only with
# the same flags, and with every macro it was built with, so there is one set for targets linking Qt Widgets and
# one for those linking only Qt Core). Off by default with other compilers: the clang build then keeps checking
# that every source includes what it uses.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(tagwright_pch_default ON)
else()
    set(tagwright_pch_default OFF)
endif()
option(TAGWRIGHT_PCH "Precompile the Qt headers shared by the libraries and tests" ${tagwright_pch_default})

set(TAGWRIGHT_PCH_CORE_HEADERS
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject> <QPointer> <QString> <QStringList>
    <QStringView> <QTimer> <QUrl> <QVariant>)
set(TAGWRIGHT_PCH_WIDGETS_HEADERS
    ${TAGWRIGHT_PCH_CORE_HEADERS}
    <QColor> <QFont> <QImage> <QPainter> <QPointF> <QRectF> <QSizeF>
    <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit> <QScrollArea> <QSlider>
    <QToolButton> <QVBoxLayout> <QWidget>)

if(TAGWRIGHT_PCH)
    foreach(kind IN ITEMS core widgets)
        set(source ${PROJECT_BINARY_DIR}/pch/tagwright_pch_${kind}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled Qt headers the other targets reuse.\n")
        add_library(tagwright_pch_${kind} OBJECT ${source})
        string(TOUPPER ${kind} upper)
        target_precompile_headers(tagwright_pch_${kind} PRIVATE ${TAGWRIGHT_PCH_${upper}_HEADERS})
    endforeach()
    target_link_libraries(tagwright_pch_core PRIVATE tagwright_options Qt6::Core)
    target_link_libraries(tagwright_pch_widgets PRIVATE tagwright_options Qt6::Core Qt6::Gui Qt6::Widgets)
endif()

# Whether `target` links Qt Widgets, directly or through the libraries it links.
function(tagwright_links_widgets target out)
    set(found OFF)
    set(pending ${target})
    set(seen)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current STREQUAL "Qt6::Widgets")
            set(found ON)
            break()
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${current} LINK_LIBRARIES)
            if(own)
                list(APPEND links ${own})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        list(APPEND pending ${links})
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Lets `target` reuse the precompiled Qt headers that match the Qt modules it links.
function(tagwright_precompile_qt target)
    if(NOT TAGWRIGHT_PCH)
        return()
    endif()
    tagwright_links_widgets(${target} widgets)
    if(widgets)
        target_precompile_headers(${target} REUSE_FROM tagwright_pch_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM tagwright_pch_core)
    endif()
endfunction()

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
    tagwright_precompile_qt(${name})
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
    tagwright_precompile_qt(${name})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
