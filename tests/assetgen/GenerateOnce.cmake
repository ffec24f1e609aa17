# CTest fixture: runs the generator once into a fresh directory below OUT
# that holds a stale mesh cache it must remove, so every test of the suite
# reads the same output without generating it again. The tests hold it
# against the build's data folder, which the build's own run wrote.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/fresh)
file(WRITE ${OUT}/fresh/spaceship.obj.bin "stale")
execute_process(COMMAND ${GENERATOR} ${OUT}/fresh RESULT_VARIABLE status)
file(WRITE ${OUT}/status.txt "${status}\n")
