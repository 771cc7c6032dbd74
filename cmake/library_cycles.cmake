# Layers point down only: no library of the build may link, directly or
# through others, a library that links it back. CMake accepts such a cycle
# between static libraries without a word (it repeats them on the link
# line), so it is checked here, when the build is configured.
#
# visits_check_library_cycles(): call once at the end of the top
#   CMakeLists.txt, after every target exists. Fails the configuration with
#   the cycle it found ("a -> b -> c -> a").
# visits_find_cycle(<out> <nodes> <prefix>): the search alone. <nodes> is a
#   list of names; the variable <prefix><name> lists what <name> links.
#   <out> is the first cycle found as a list that ends where it began, or
#   empty when there is none.

function(_visits_cycle_visit node prefix)
  get_property(found GLOBAL PROPERTY _VISITS_CYCLE)
  if(found)
    return()
  endif()
  set_property(GLOBAL PROPERTY _VISITS_CYCLE_STATE_${node} open)
  set_property(GLOBAL APPEND PROPERTY _VISITS_CYCLE_PATH ${node})
  foreach(next IN LISTS ${prefix}${node})
    get_property(state GLOBAL PROPERTY _VISITS_CYCLE_STATE_${next})
    if(state STREQUAL "open")
      # `next` is on the path: the cycle is the path from it on, back to it.
      get_property(path GLOBAL PROPERTY _VISITS_CYCLE_PATH)
      list(FIND path ${next} start)
      list(SUBLIST path ${start} -1 cycle)
      list(APPEND cycle ${next})
      set_property(GLOBAL PROPERTY _VISITS_CYCLE "${cycle}")
      return()
    elseif(NOT state)
      _visits_cycle_visit(${next} ${prefix})
      get_property(found GLOBAL PROPERTY _VISITS_CYCLE)
      if(found)
        return()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _VISITS_CYCLE_STATE_${node} done)
  get_property(path GLOBAL PROPERTY _VISITS_CYCLE_PATH)
  list(POP_BACK path)
  set_property(GLOBAL PROPERTY _VISITS_CYCLE_PATH "${path}")
endfunction()

function(visits_find_cycle out nodes prefix)
  foreach(node IN LISTS nodes)
    set_property(GLOBAL PROPERTY _VISITS_CYCLE_STATE_${node})
  endforeach()
  set_property(GLOBAL PROPERTY _VISITS_CYCLE)
  set_property(GLOBAL PROPERTY _VISITS_CYCLE_PATH)
  foreach(node IN LISTS nodes)
    get_property(state GLOBAL PROPERTY _VISITS_CYCLE_STATE_${node})
    if(NOT state)
      _visits_cycle_visit(${node} ${prefix})
    endif()
  endforeach()
  get_property(cycle GLOBAL PROPERTY _VISITS_CYCLE)
  set(${out} "${cycle}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/targets_below.cmake)

# The library targets this build defines, in `dir` and below.
function(_visits_libraries_below dir out)
  visits_targets_below(${dir} targets)
  set(libraries)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

function(visits_check_library_cycles)
  _visits_libraries_below(${CMAKE_SOURCE_DIR} libraries)
  foreach(library IN LISTS libraries)
    get_target_property(direct ${library} LINK_LIBRARIES)
    get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
    set(links)
    foreach(item IN LISTS direct interface)
      # $<LINK_ONLY:x> is still a link to x; other expressions name no library of ours.
      string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" item "${item}")
      if(item IN_LIST libraries AND NOT item IN_LIST links)
        list(APPEND links ${item})
      endif()
    endforeach()
    set(_links_${library} ${links})
  endforeach()
  visits_find_cycle(cycle "${libraries}" _links_)
  if(cycle)
    list(JOIN cycle " -> " text)
    message(FATAL_ERROR "Libraries link each other in a cycle: ${text}. "
                        "Each layer depends on the ones below it, never on one that depends on it.")
  endif()
endfunction()
