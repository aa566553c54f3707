# The data tool reads the stand-in stage tables from their text in tools/data.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/tools/support/data_stages.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS CKZX_STAGE_DATA_DIR="${CMAKE_SOURCE_DIR}/tools/data")
