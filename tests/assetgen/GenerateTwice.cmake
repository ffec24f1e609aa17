# CTest fixture: runs the generator twice into fresh directories below OUT
# (the second one holding a stale mesh cache it must remove), so every test
# of the suite reads the same output without generating it again.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/first ${OUT}/second)
file(WRITE ${OUT}/second/spaceship.obj.bin "stale")
execute_process(COMMAND ${GENERATOR} ${OUT}/first RESULT_VARIABLE first)
execute_process(COMMAND ${GENERATOR} ${OUT}/second RESULT_VARIABLE second)
file(WRITE ${OUT}/status.txt "${first} ${second}\n")
