# jovanta_target_defaults(<target>): the project's warning set for every target of ours.
function(jovanta_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
