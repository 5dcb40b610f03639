# vk_npm_ci(<target>): a target that installs the npm packages pinned by package-lock.json of
# the calling folder into its build folder with `npm ci`. Targets running node scripts depend on
# it (one target, so parallel builds install once); the scripts find the packages through
# NODE_PATH=${VK_NODE_PATH}; commands list package-lock.json to rerun after a new install.
#
# vk_node_basin_files(BASIN <basin> TARGET <target> SCRIPT <script.js> ARGS ... OUTPUTS ...
#                     DEPENDS ... COMMENT <text> [DIR <folder>] [BUILD_ONLY]): runs
# `node <script.js> ARGS` with the packages of the folder's vk_npm_ci to make OUTPUTS in DIR
# (the build folder's <basin>/ folder unless told), built by default as <target> and added to
# the basin's directory unless BUILD_ONLY (files other tools read while building).
find_program(VK_NODE node)
find_program(VK_NPM npm)
if(NOT VK_NODE OR NOT VK_NPM)
  message(FATAL_ERROR "node and npm are needed to build the map pictures and city lists (Debian package nodejs)")
endif()

function(vk_npm_ci target)
  set(src ${CMAKE_CURRENT_SOURCE_DIR})
  set(bin ${CMAKE_CURRENT_BINARY_DIR}/npm)
  set(stamp ${bin}/npm_ci.stamp)
  file(MAKE_DIRECTORY ${bin})
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy ${src}/package.json ${src}/package-lock.json ${bin}
    COMMAND ${VK_NPM} ci --no-audit --no-fund --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    WORKING_DIRECTORY ${bin}
    DEPENDS ${src}/package.json ${src}/package-lock.json
    COMMENT "Installing the npm packages of ${src}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
  set(VK_NODE_PATH ${bin}/node_modules PARENT_SCOPE)
  set(VK_NPM_TARGET ${target} PARENT_SCOPE)
endfunction()

function(vk_node_basin_files)
  cmake_parse_arguments(N "BUILD_ONLY" "BASIN;TARGET;SCRIPT;COMMENT;DIR" "ARGS;OUTPUTS;DEPENDS" ${ARGN})
  if(NOT N_DIR)
    set(N_DIR ${CMAKE_CURRENT_BINARY_DIR}/${N_BASIN})
  endif()
  add_custom_command(OUTPUT ${N_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${N_DIR}
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${VK_NODE_PATH} ${VK_NODE} ${N_SCRIPT} ${N_ARGS}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/package-lock.json ${N_SCRIPT} ${N_DEPENDS}
    COMMENT "${N_COMMENT}"
    VERBATIM)
  add_custom_target(${N_TARGET} ALL DEPENDS ${N_OUTPUTS})
  add_dependencies(${N_TARGET} ${VK_NPM_TARGET})
  if(COMMAND vk_add_basin_content AND NOT N_BUILD_ONLY)
    vk_add_basin_content(BASIN ${N_BASIN} FILES ${N_OUTPUTS} DEPENDS ${N_TARGET})
  endif()
endfunction()
