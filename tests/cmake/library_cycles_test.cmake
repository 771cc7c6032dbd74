# The cycle check of cmake/library_cycles.cmake: the search on small graphs,
# then a whole configuration that fails on a cycle and passes without one.
# Run as: cmake -DVISITS_SOURCE_DIR=<top> -DWORK=<scratch folder> -P library_cycles_test.cmake
include(${VISITS_SOURCE_DIR}/cmake/library_cycles.cmake)

function(expect_cycle what expected)
  visits_find_cycle(found "${nodes}" edge_)
  if(NOT "${found}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: expected [${expected}], found [${found}]")
  endif()
endfunction()

# A diamond is no cycle.
set(nodes a b c d)
set(edge_a b c)
set(edge_b d)
set(edge_c d)
set(edge_d)
expect_cycle("diamond" "")
# d links a back: a -> b -> d -> a, reached from a.
set(edge_d a)
expect_cycle("long cycle" "a;b;d;a")
# A cycle that does not pass the first node, found from a node outside it.
set(nodes x y z)
set(edge_x y)
set(edge_y z)
set(edge_z y)
expect_cycle("cycle beside the start" "y;z;y")
# The search starts anew for each graph: the same names, now without a cycle.
set(edge_z)
expect_cycle("same names, no cycle" "")

# The check over a real configuration.
foreach(cycle OFF ON)
  file(REMOVE_RECURSE ${WORK}/${cycle})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${VISITS_SOURCE_DIR}/tests/cmake/layers -B ${WORK}/${cycle}
            -DVISITS_SOURCE_DIR=${VISITS_SOURCE_DIR} -DCYCLE=${cycle}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(cycle AND result EQUAL 0)
    message(FATAL_ERROR "A build whose libraries link in a cycle was configured:\n${output}${errors}")
  endif()
  if(cycle AND NOT errors MATCHES "Libraries link each other in a cycle: (low -> top -> (mid|side) -> low|top -> (mid|side) -> low -> top)")
    message(FATAL_ERROR "The failure does not name the cycle:\n${errors}")
  endif()
  if(NOT cycle AND NOT result EQUAL 0)
    message(FATAL_ERROR "A layered build without a cycle was refused:\n${output}${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
