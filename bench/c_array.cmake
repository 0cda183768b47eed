# Writes the bytes of a file as a C array, kBytes: cmake -DIN=FILE -DOUT=HEADER -P c_array.cmake
file(READ ${IN} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "static const unsigned char kBytes[] = {${bytes}};\n")
