# Writes the certificate bundle the game ships in its assets, from Debian's ca-certificates: the
# Mozilla root programme's authorities as Debian packages them (/usr/share/ca-certificates/mozilla),
# not the machine's /etc/ssl store, so local additions of the build machine never reach players.
# Run as: cmake -DCA_SOURCE=<folder of .crt files> -DOUTPUT=<bundle> -P CaBundle.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB certificates ${CA_SOURCE}/*.crt)
list(SORT certificates)
list(LENGTH certificates count)
if(count EQUAL 0)
  message(FATAL_ERROR "No certificate in ${CA_SOURCE} (Debian package ca-certificates)")
endif()
set(bundle "")
foreach(certificate ${certificates})
  get_filename_component(name ${certificate} NAME_WE)
  file(READ ${certificate} text)
  string(APPEND bundle "# ${name}\n${text}")
  if(NOT text MATCHES "\n$")
    string(APPEND bundle "\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.part "${bundle}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
