# Shared compile settings for every target of the project.
add_library(fernbrook_common INTERFACE)
target_compile_features(fernbrook_common INTERFACE cxx_std_20)
target_compile_options(fernbrook_common INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(fernbrook_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_KEYWORDS)

# Rebuilds of the same sources (other checkouts, CI caches) come from ccache when it is there.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
