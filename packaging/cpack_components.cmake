# Read by cpack: what each kind of package holds. The Debian package takes the
# copyright file, changelog and lintian override in place of LICENSE; the RPM
# holds LICENSE, marked %license; both install under /usr unless cpack is
# given another CPACK_PACKAGING_INSTALL_PREFIX. An archive holds a
# relocatable tree in a folder of its own.
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$" AND NOT DEFINED CPACK_PACKAGING_INSTALL_PREFIX)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL program docs debian)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_COMPONENTS_ALL program docs license)
  # The licence and the man page folders where this prefix puts them; the
  # system's filesystem package owns the latter.
  set(CPACK_RPM_USER_FILELIST "%license ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ADDER_DOCDIR}/LICENSE")
  set(man ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ADDER_MANDIR})
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${man} ${man}/man1 ${man}/fr ${man}/fr/man1)
else()
  set(CPACK_COMPONENTS_ALL program docs license)
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
