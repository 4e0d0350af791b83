# The tests that run on Windows (under Wine here, through
# CMAKE_CROSSCOMPILING_EMULATOR): every test that needs no Linux tool. Left
# on Linux, since what they drive or read exists only there: the X11 and
# AT-SPI tests and the screen reader (Xvfb, xdotool, Orca), the browsers
# (Node.js, Chromium, Firefox), the PDF and process tests that run pdftotext
# and Linux programs, the trash on a tmpfs mounted for an unprivileged user,
# the installed .deb, and the widget tests, whose keyboard and focus the
# Windows run of the installed program covers instead.
grivlo_add_test(test_platform LIBS grivlo_platform_core)
grivlo_add_test(test_startup LIBS grivlo_shell)
grivlo_add_test(test_scrambler LIBS grivlo_data)
grivlo_add_test(test_rules LIBS grivlo_data)
grivlo_add_test(test_slot_list LIBS grivlo_data)
grivlo_add_test(test_maker_stage LIBS grivlo_data)
grivlo_add_test(test_grid_letters LIBS grivlo_data)
grivlo_add_test(test_slotfile LIBS grivlo_data)
grivlo_add_test(test_ipuz LIBS grivlo_data)
grivlo_add_test(test_crossword_layout LIBS grivlo_data)
grivlo_add_test(test_words LIBS grivlo_compose)
grivlo_add_test(test_wordlist LIBS grivlo_compose)
grivlo_add_test(test_list_layout LIBS grivlo_compose)
grivlo_add_test(test_webpage LIBS grivlo_data)
grivlo_add_test(test_print LIBS grivlo_print)
# The Recycle Bin, as Windows' shell keeps it.
grivlo_add_test(test_trash_windows LIBS grivlo_platform_core)

# The words for a pattern read the dictionary that the installer puts beside
# the program; the tests find it beside themselves.
find_file(test_dictionary_dic ru_RU.dic PATHS /usr/share/hunspell NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(test_dictionary_aff ru_RU.aff PATHS /usr/share/hunspell NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${test_dictionary_dic} ${test_dictionary_aff} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/share/hunspell)

# Wine takes the Windows user's locale from LC_ALL: the paper is a Russian
# Windows' own, as in a school.
set_tests_properties(test_print PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=ru_RU.UTF-8")
