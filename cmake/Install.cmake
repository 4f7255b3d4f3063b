# Installation and the Debian package. The host goes to bin/, the plug-in and
# the shared libraries it and the host need to lib/quintara/ (private to this
# program, so nothing lands beside the system's libraries); run paths are
# relative to the installed file, so an installed tree can be moved as a whole.
set(QUINTARA_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quintara)

set(QUINTARA_INSTALLED_LIBRARIES
  quintara_rtl quintara_db quintara_ui quintara_basewindows quintara_report quintara_report_db quintara_report_ui
  quintara_matrix quintara_soap quintara_module_shared)

set_target_properties(${QUINTARA_INSTALLED_LIBRARIES} Z90540_ED19420 PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(quintara-host PROPERTIES INSTALL_RPATH "$ORIGIN/../${QUINTARA_PRIVATE_LIBDIR}")

install(TARGETS quintara-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${QUINTARA_INSTALLED_LIBRARIES} Z90540_ED19420
  LIBRARY DESTINATION ${QUINTARA_PRIVATE_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${QUINTARA_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${QUINTARA_DOCDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/quintara-demo DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintara)
set(CPACK_PACKAGE_VENDOR "Quintara")
set(CPACK_PACKAGE_CONTACT "Quintara <suporte@quintara.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Loading manifests, dot-matrix printouts and mirror invoices for meat-packing companies")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quintara)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Qt, SQLite and C++ runtime packages come from what the files link;
# the fonts the reports are measured with and the PDF tools are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  ${CMAKE_BINARY_DIR}/platform/rtl ${CMAKE_BINARY_DIR}/platform/db ${CMAKE_BINARY_DIR}/platform/ui
  ${CMAKE_BINARY_DIR}/platform/basewindows ${CMAKE_BINARY_DIR}/platform/report ${CMAKE_BINARY_DIR}/platform/matrix ${CMAKE_BINARY_DIR}/platform/soap
  ${CMAKE_BINARY_DIR}/module/shared)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
include(CPack)
