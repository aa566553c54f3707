# The motion table: motion/motion_table.tsv is turned into the code of
# build_motion_table by a small generator built first for the build machine.
add_executable(motion-table-gen ${CMAKE_SOURCE_DIR}/motion/gen/motion_table_gen.cpp)

set(MOTION_TABLE_TSV ${CMAKE_SOURCE_DIR}/motion/motion_table.tsv)
set(MOTION_TABLE_CPP ${CMAKE_BINARY_DIR}/generated/motion_table_data.cpp)
add_custom_command(
  OUTPUT ${MOTION_TABLE_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND motion-table-gen ${MOTION_TABLE_TSV} ${MOTION_TABLE_CPP}
  DEPENDS motion-table-gen ${MOTION_TABLE_TSV}
  COMMENT "Generating the motion table from motion_table.tsv"
  VERBATIM)
# Thousands of plain calls: optimising them buys nothing and costs build time.
set_source_files_properties(${MOTION_TABLE_CPP} PROPERTIES COMPILE_OPTIONS "-O0")
list(APPEND GAME_GENERATED_SOURCES ${MOTION_TABLE_CPP})
