# vk_npm_ci(<target>): a target that installs the npm packages pinned by package-lock.json of
# the calling folder into its build folder with `npm ci`. Targets running node scripts depend on
# it (one target, so parallel builds install once); the scripts find the packages through
# NODE_PATH=${VK_NODE_PATH}; commands list package-lock.json to rerun after a new install.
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
endfunction()
