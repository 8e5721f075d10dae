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
  # The licence where this prefix puts it; under /usr, the man page folders
  # belong to the system's filesystem package.
  set(docdir ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ADDER_DOCDIR})
  if(IS_ABSOLUTE "${CPACK_ADDER_DOCDIR}")
    set(docdir ${CPACK_ADDER_DOCDIR})
  endif()
  set(CPACK_RPM_USER_FILELIST "%license ${docdir}/LICENSE")
  if(CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    set(man /usr/${CPACK_ADDER_MANDIR})
    set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${man} ${man}/man1 ${man}/fr ${man}/fr/man1)
  endif()
else()
  set(CPACK_COMPONENTS_ALL program docs license)
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # A file installed at an absolute path (an install folder given outside
  # the prefix) has no place in an archive: cpack stops, rather than write
  # it into the live system.
  set(CPACK_ERROR_ON_ABSOLUTE_INSTALL_DESTINATION ON)
endif()
