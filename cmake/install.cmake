# Install rules: the two programs, and on Linux-like systems the desktop entry, the icon in the
# hicolor theme, the AppStream metadata and the manual pages. `make install` passes PREFIX and
# DESTDIR on; the prefix defaults to /usr/local.
include(GNUInstallDirs)

set(HALVORN_HOMEPAGE "https://halvorn.example.org/" CACHE STRING "The project's home page")
set(HALVORN_SCREENSHOT_URL "${HALVORN_HOMEPAGE}screenshot.png"
    CACHE STRING "Where the README's screenshot (docs/screenshot.png) is published")
# AppStream wants a reverse-DNS name of the home page's domain.
set(HALVORN_APPSTREAM_ID "org.example.halvorn" CACHE STRING "The AppStream component id")
# The date of this version's release, for the manual pages and the AppStream release entry.
set(HALVORN_RELEASE_DATE "2026-12-18")

set(halvorn_data ${CMAKE_SOURCE_DIR}/data)
# Documentation under the package's name in lower case, as Debian has it.
set(halvorn_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/halvorn)
set(halvorn_generated ${CMAKE_BINARY_DIR}/data)

foreach(program halvorn halvorn-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# gzip -9n: the smallest manual page or changelog, without a time stamp, so that two builds
# give the same bytes.
function(halvorn_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

if(UNIX AND NOT APPLE)
  set(docs_outputs)
  foreach(page halvorn halvorn-cli)
    configure_file(${halvorn_data}/man/${page}.1.in ${halvorn_generated}/man/${page}.1 @ONLY)
    halvorn_gzip(${halvorn_generated}/man/${page}.1 ${halvorn_generated}/man/${page}.1.gz)
    list(APPEND docs_outputs ${halvorn_generated}/man/${page}.1.gz)
  endforeach()
  halvorn_gzip(${halvorn_data}/debian/changelog ${halvorn_generated}/changelog.Debian.gz)
  list(APPEND docs_outputs ${halvorn_generated}/changelog.Debian.gz)
  add_custom_target(halvorn_docs ALL DEPENDS ${docs_outputs})

  install(FILES ${halvorn_generated}/man/halvorn-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(TARGET halvorn)
    install(FILES ${halvorn_generated}/man/halvorn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${halvorn_data}/halvorn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    configure_file(${halvorn_data}/halvorn.metainfo.xml.in
                   ${halvorn_generated}/${HALVORN_APPSTREAM_ID}.metainfo.xml @ONLY)
    install(FILES ${halvorn_generated}/${HALVORN_APPSTREAM_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${halvorn_data}/icons/halvorn.svg DESTINATION ${icons}/scalable/apps)
    foreach(size 16 22 24 32 48 64 128 256)
      install(FILES ${halvorn_data}/icons/hicolor/${size}x${size}/apps/halvorn.png
              DESTINATION ${icons}/${size}x${size}/apps)
    endforeach()
  endif()
  install(FILES ${halvorn_data}/debian/copyright DESTINATION ${halvorn_docdir})
  # The licence's text: Debian's package points to the system's copy of the GPL instead.
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${halvorn_docdir} COMPONENT licence)
  # Debian's own record of the package's versions goes into the package only.
  install(FILES ${halvorn_generated}/changelog.Debian.gz DESTINATION ${halvorn_docdir}
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# The About box finds the installed LICENSE from the program's own folder.
cmake_path(ABSOLUTE_PATH halvorn_docdir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE docdir_full)
file(RELATIVE_PATH doc_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${docdir_full})
if(TARGET halvorn_ui)
  target_compile_definitions(halvorn_ui PRIVATE HALVORN_DOC_FROM_PROGRAM="${doc_from_program}")
endif()

# Everything the rules above install, and nothing else: make install and make package build
# this, not every test and benchmark (the install step itself builds nothing).
add_custom_target(halvorn_installed)
foreach(target halvorn halvorn-cli halvorn_docs)
  if(TARGET ${target})
    add_dependencies(halvorn_installed ${target})
  endif()
endforeach()
