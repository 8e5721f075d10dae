# Packages, stripped as they are made: cpack -G DEB (the Debian package),
# cpack -G TGZ (a release tarball) and, for Windows, cpack -G ZIP. The Debian
# package's own documents (copyright, changelog, lintian override) are
# installed only into it.
set(ADDER_MAINTAINER "The adder developers <adder-dev@example.org>" CACHE STRING "Package maintainer")

# The machine-readable copyright file, its licence text taken from LICENSE.
file(STRINGS LICENSE license_lines)
list(SUBLIST license_lines 4 -1 license_lines)
set(copyright_text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: adder

Files: *
Copyright: 2026 The adder developers
License: Expat
")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND copyright_text " .\n")
  else()
    string(APPEND copyright_text " ${line}\n")
  endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright "${copyright_text}")
# The packages' changelogs: the section of this version in CHANGELOG.md, its
# bullets (headings and blank lines left out), in each format.
file(READ CHANGELOG.md changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md)
string(FIND "${changelog}" "\n## [${PROJECT_VERSION}]" start)
if(start EQUAL -1)
  message(FATAL_ERROR "CHANGELOG.md has no section for ${PROJECT_VERSION}")
endif()
string(SUBSTRING "${changelog}" ${start} -1 changes)
string(REGEX REPLACE "^\n## [^\n]*\n" "" changes "${changes}")
string(REGEX REPLACE "\n## .*" "" changes "${changes}")
string(REGEX REPLACE "(^|\n)### [^\n]*" "" changes "${changes}")
string(REGEX REPLACE "\n\n+" "\n" changes "${changes}")
string(STRIP "${changes}" changes)
# As plain text, which the packages' changelogs are: Markdown's code marks
# left out.
string(REPLACE "`" "" changes "${changes}")
set(ADDER_RPM_CHANGES "${changes}")
string(REPLACE "\n  " "\n    " changes "${changes}")
string(REGEX REPLACE "(^|\n)- " "\\1  * " ADDER_DEBIAN_CHANGES "${changes}")
configure_file(packaging/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT debian/changelog.gz COMMAND gzip -9nc changelog > changelog.gz
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/debian DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog)
add_custom_target(debian_changelog ALL DEPENDS debian/changelog.gz)
# They go where Debian's policy puts them, whatever the build's own
# documents folder (openSUSE's share/doc/packages/adder, say).
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/adder COMPONENT debian EXCLUDE_FROM_ALL)
# lintian takes a static-pie executable for a shared library without
# dependencies, and names a static one for what it is.
if(adder_static)
  set(ADDER_STATIC_TAG statically-linked-binary)
  if(adder_linking STREQUAL "static-pie")
    set(ADDER_STATIC_TAG shared-library-lacks-prerequisites)
  endif()
  configure_file(packaging/lintian-overrides.in ${PROJECT_BINARY_DIR}/debian/lintian-overrides @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME adder COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME adder)
set(CPACK_PACKAGE_VENDOR "The adder developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "add up to four numbers and print the partial sums")
set(CPACK_PACKAGE_DESCRIPTION "The program asks, in French, for up to four numbers, reads them from
standard input and prints the five partial sums, added with a 64-bit
significand and rounded once to double, with six significant digits.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_components.cmake)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ADDER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Debian's name for the target's architecture.
set(debian_architectures "x86_64=amd64" "AMD64=amd64" "aarch64=arm64" "arm64=arm64" "i686=i386" "i386=i386"
    "armv7l=armhf" "armv5tel=armel" "s390x=s390x" "ppc64le=ppc64el" "riscv64=riscv64" "m68k=m68k")
foreach(pair IN LISTS debian_architectures)
  if(pair MATCHES "^${CMAKE_SYSTEM_PROCESSOR}=(.*)$")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CMAKE_MATCH_1})
  endif()
endforeach()

# A dynamic adder depends on its libraries' packages; a static one names in
# Built-Using the source packages of the C library and compiler runtime that
# it carries.
find_program(ADDER_DPKG_QUERY dpkg-query)
if(NOT adder_static)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(ADDER_DPKG_QUERY AND NOT WIN32)
  # The C++ library that the compiler links: LLVM's libc++ or GNU's libstdc++.
  adder_check(libcxx "#include <version>\n#ifndef _LIBCPP_VERSION\n#error\n#endif\nint main() {}")
  if(libcxx)
    set(cxx_archives libc++.a libc++abi.a)
  else()
    set(cxx_archives libstdc++.a)
  endif()
  set(paths)
  foreach(archive libc.a ${cxx_archives} libgcc.a libgcc_eh.a)
    execute_process(COMMAND ${adder_compiler} -print-file-name=${archive}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${path}" path)
    list(APPEND paths ${path})
  endforeach()
  # One query for the owners of all the archives, one for their sources.
  execute_process(COMMAND ${ADDER_DPKG_QUERY} -S ${paths} OUTPUT_VARIABLE owners ERROR_QUIET)
  string(REGEX MATCHALL "(^|\n)[^:,\n]+" owners "${owners}")
  list(TRANSFORM owners STRIP)
  set(built_using)
  if(owners)
    execute_process(COMMAND ${ADDER_DPKG_QUERY} -W "-f=\${source:Package} (= \${source:Version})\n" ${owners}
                    OUTPUT_VARIABLE built_using ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" built_using "${built_using}")
  endif()
  list(REMOVE_DUPLICATES built_using)
  list(JOIN built_using ", " built_using)
  if(built_using)
    # cpack writes no Built-Using field of its own; it goes in as a line of
    # its own after Section.
    string(APPEND CPACK_DEBIAN_PACKAGE_SECTION "\nBuilt-Using: ${built_using}")
  else()
    message(WARNING "No Built-Using for the Debian package: the owners of libc.a and libstdc++.a are unknown")
  endif()
endif()
# The RPM (cpack -G RPM, with rpmbuild): named as rpm names its packages,
# capitalised as RPM summaries are, with the licence marked, a changelog, and
# no directory that the system's own filesystem package owns. Its build host,
# build time and file times come from SOURCE_DATE_EPOCH, so that two builds
# are alike; the build-id links belong to a distribution's debuginfo packages.
# There is no project URL, so there is no URL tag.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_PACKAGE_SUMMARY "Add up to four numbers and print the partial sums")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_COMPONENT_INSTALL ON)
# The file list and the folders left out follow the packaging prefix, which
# cpack may be given (packaging/cpack_components.cmake).
set(CPACK_ADDER_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_ADDER_MANDIR ${CMAKE_INSTALL_MANDIR})
string(TIMESTAMP ADDER_RPM_DATE "%a %b %d %Y" UTC)
configure_file(packaging/rpm-changelog.in ${PROJECT_BINARY_DIR}/rpm/changelog @ONLY)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm/changelog)
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${ADDER_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none")

include(CPack)
