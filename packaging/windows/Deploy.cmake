# The Windows program's folder, as the installer and the portable zip carry
# it. windeployqt does not exist in a cross-build, so what it would copy is
# named here: Qt's libraries and the plugins Grivlo loads, the MinGW runtime,
# Qt's Russian texts for the standard dialogs, the Russian hunspell
# dictionary, and the Liberation fonts the pages are set in (Windows has
# Times New Roman and Tahoma, not these).
install(TARGETS grivlo_console RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
foreach(module Core Gui Widgets PrintSupport)
    install(FILES ${qt_bin}/Qt6${module}.dll DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
foreach(format qjpeg qgif qico)
    install(FILES ${qt_prefix}/plugins/imageformats/${format}.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats)
endforeach()

# The compiler's runtime: C++ library, its unwinder and the threads.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE runtime_stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
    OUTPUT_VARIABLE runtime_gcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(runtime_pthread libwinpthread-1.dll PATHS /usr/${GRIVLO_MINGW_TRIPLET}/lib NO_DEFAULT_PATH REQUIRED)
install(FILES ${runtime_stdcxx} ${runtime_gcc} ${runtime_pthread} DESTINATION ${CMAKE_INSTALL_BINDIR})

# Qt looks for its translations in translations/ beside the program.
find_file(qtbase_ru qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${qtbase_ru} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)

find_file(dictionary_dic ru_RU.dic PATHS /usr/share/hunspell NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(dictionary_aff ru_RU.aff PATHS /usr/share/hunspell NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${dictionary_dic} ${dictionary_aff} DESTINATION ${CMAKE_INSTALL_BINDIR}/share/hunspell)
install(FILES /usr/share/doc/hunspell-ru/copyright DESTINATION ${CMAKE_INSTALL_BINDIR}/share/hunspell
        RENAME COPYING-hunspell-ru.txt)

set(fonts_dir /usr/share/fonts/truetype/liberation)
foreach(family Sans Serif)
    foreach(style Regular Bold Italic BoldItalic)
        install(FILES ${fonts_dir}/Liberation${family}-${style}.ttf DESTINATION ${CMAKE_INSTALL_BINDIR}/fonts)
    endforeach()
endforeach()
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION ${CMAKE_INSTALL_BINDIR}/fonts
        RENAME COPYING-fonts-liberation.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME COPYING.txt)
# The icon the Start menu entry, the desktop shortcut and the installer show.
install(FILES ${GRIVLO_WINDOWS_ICON} DESTINATION ${CMAKE_INSTALL_BINDIR})
