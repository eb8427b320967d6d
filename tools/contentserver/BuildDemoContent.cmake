# Builds the content server's demo folder (cmake -P, with -DSRC=<languagepack sources> -DOUT=<folder>):
#   version/default.json                      the version service's reply for every channel
#   buckets/lang-<Language>/ResVersion.txt    one language-pack bucket per language
#   buckets/lang-<Language>/<Video>.zip       its archive: <Video>/TipAnim.mp4
# The catalog builder adds the catalog and its download units beside these.
set(GAME_VERSION "0.7.1")
file(MAKE_DIRECTORY "${OUT}/version")
file(WRITE "${OUT}/version/default.json"
     "{\"version\":\"${GAME_VERSION}\",\"type\":\"0\",\"url\":\"https://example.invalid/client\"}\n")

foreach(pair "Chinese:Chinese-Video" "TraditionalChinese:TraditionalChinese-Video" "Japanese:Japanese-Video")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 language)
  list(GET pair 1 video)
  set(bucket "${OUT}/buckets/lang-${language}")
  set(stage "${OUT}/.stage/${video}")
  file(REMOVE_RECURSE "${stage}")
  file(MAKE_DIRECTORY "${stage}/${video}" "${bucket}")
  file(COPY "${SRC}/TipAnim.mp4" DESTINATION "${stage}/${video}")
  file(REMOVE "${bucket}/${video}.zip")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${bucket}/${video}.zip" --format=zip "${video}/TipAnim.mp4"
                  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot make ${bucket}/${video}.zip")
  endif()
  file(WRITE "${bucket}/ResVersion.txt"
       "{\"Version\":\"1.0.0\",\"ResCount\":1,\"ResList\":[{\"name\":\"${video}/TipAnim.mp4\"}]}\n")
endforeach()
file(REMOVE_RECURSE "${OUT}/.stage")
