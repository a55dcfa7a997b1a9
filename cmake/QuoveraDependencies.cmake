# Third-party packages, found once for the whole tree.

find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Concurrent OpenGL OpenGLWidgets PrintSupport Svg SvgWidgets Network Core5Compat Xml Test LinguistTools)

find_package(VTK REQUIRED COMPONENTS
  CommonCore CommonDataModel CommonExecutionModel CommonMisc CommonColor
  FiltersCore FiltersGeometry FiltersParallel FiltersSources FiltersGeneral FiltersModeling
  IOImage InteractionStyle
  RenderingCore RenderingOpenGL2 RenderingAnnotation RenderingLabel
  RenderingContext2D RenderingContextOpenGL2 RenderingFreeType
  RenderingGL2PSOpenGL2 RenderingUI ChartsCore)

find_package(PROJ REQUIRED CONFIG)
# Debian's libzip CMake package refers to command-line tools it does not ship;
# pkg-config describes the library alone.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
add_library(libzip::zip ALIAS PkgConfig::LIBZIP)
find_package(cereal CONFIG)
if(NOT TARGET cereal::cereal)
  add_library(cereal::cereal INTERFACE IMPORTED)
endif()
find_package(OpenMP REQUIRED COMPONENTS CXX)

find_path(LIQUID_INCLUDE_DIR liquid/liquid.h REQUIRED)
find_library(LIQUID_LIBRARY NAMES liquid REQUIRED)
add_library(liquid::liquid UNKNOWN IMPORTED)
set_target_properties(liquid::liquid PROPERTIES
  IMPORTED_LOCATION ${LIQUID_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LIQUID_INCLUDE_DIR})

# ONNX Runtime ships as a bare shared object (no headers, no CMake package);
# scripts/setup.sh unpacks it and passes its path in ONNXRUNTIME_LIBRARY.
set(ONNXRUNTIME_LIBRARY "$ENV{HOME}/.cache/quovera/onnxruntime-1.30.0/libonnxruntime.so.1"
    CACHE FILEPATH "Path of libonnxruntime.so.1 (ONNX Runtime 1.30.0)")
if(NOT EXISTS "${ONNXRUNTIME_LIBRARY}")
  message(FATAL_ERROR "ONNX Runtime not found at ${ONNXRUNTIME_LIBRARY}; run scripts/setup.sh first")
endif()
add_library(onnxruntime::onnxruntime SHARED IMPORTED)
set_target_properties(onnxruntime::onnxruntime PROPERTIES
  IMPORTED_LOCATION ${ONNXRUNTIME_LIBRARY}
  IMPORTED_SONAME libonnxruntime.so.1
  IMPORTED_NO_SONAME FALSE)

find_package(GTest)
find_package(benchmark)
