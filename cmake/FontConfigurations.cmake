# Tests whose results depend on the installed fonts run in two font
# configurations: the machine's own, to which scripts/setup.sh adds the common
# CJK faces (fonts-noto-cjk, fonts-wqy-zenhei), and the same less those faces
# (tests/support/fonts/no-cjk.conf, a private fontconfig file), as on a desktop
# without them. The second's tests are the first's names with the suffix
# .no_cjk_fonts; both carry the label fonts.
set(QUILLOMET_NO_CJK_FONTCONFIG ${PROJECT_SOURCE_DIR}/tests/support/fonts/no-cjk.conf)
set(QUILLOMET_NO_CJK_SUFFIX .no_cjk_fonts)

# gtest_discover_tests once per font configuration; DISCOVERY_TIMEOUT and the
# tests' TIMEOUT as gtest_discover_tests takes them.
function(quillomet_discover_font_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DISCOVERY_TIMEOUT;TIMEOUT" "")
    set(discovery)
    if(ARG_DISCOVERY_TIMEOUT)
        set(discovery DISCOVERY_TIMEOUT ${ARG_DISCOVERY_TIMEOUT})
    endif()
    set(timeout)
    if(ARG_TIMEOUT)
        set(timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${target} ${discovery} PROPERTIES LABELS fonts ${timeout})
    gtest_discover_tests(${target} ${discovery} TEST_SUFFIX ${QUILLOMET_NO_CJK_SUFFIX}
        PROPERTIES LABELS fonts ENVIRONMENT FONTCONFIG_FILE=${QUILLOMET_NO_CJK_FONTCONFIG} ${timeout})
endfunction()

# add_test with its labels, timeout and environment, once per font
# configuration.
function(quillomet_add_font_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "WORKING_DIRECTORY;TIMEOUT" "COMMAND;LABELS;ENVIRONMENT")
    add_test(NAME ${name} COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES
        LABELS "${ARG_LABELS};fonts"
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${ARG_ENVIRONMENT}")
    set(hidden ${name}${QUILLOMET_NO_CJK_SUFFIX})
    add_test(NAME ${hidden} COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    set_tests_properties(${hidden} PROPERTIES
        LABELS "${ARG_LABELS};fonts"
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${ARG_ENVIRONMENT};FONTCONFIG_FILE=${QUILLOMET_NO_CJK_FONTCONFIG}")
endfunction()
