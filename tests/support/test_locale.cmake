# Read by CTest before it runs any test (the top folder's TEST_INCLUDE_FILES):
# the environment that every test inherits from it.
set(ENV{LANG} C.UTF-8)
foreach(variable LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES LC_COLLATE LC_NUMERIC LC_TIME
        LC_MONETARY LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT
        LC_IDENTIFICATION)
    unset(ENV{${variable}})
endforeach()
