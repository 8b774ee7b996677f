# The Debian package, where `tools/package BUILD-DIR` leaves it for this build tree (tools/package alone
# writes build/); skipped until it exists. tests/package/package-test.sh builds it there and runs this
# check, and more, with it installed.
teperino_test_tool(DPKG_ARCHITECTURE dpkg-architecture)
if(DPKG_ARCHITECTURE)
  execute_process(COMMAND ${DPKG_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(TEPERINO_PACKAGE_DEB "${CMAKE_BINARY_DIR}/teperino_${PROJECT_VERSION}_${deb_arch}.deb" CACHE FILEPATH
    "The built Debian package, for the check of its files")
  add_test(NAME package-file-list
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/file-list-test.sh
      ${TEPERINO_PACKAGE_DEB}
      ${CMAKE_CURRENT_SOURCE_DIR}/package/files.txt ${PROJECT_SOURCE_DIR}/assets/images)
  set_tests_properties(package-file-list PROPERTIES SKIP_RETURN_CODE 77)
endif()
