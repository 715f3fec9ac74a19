# Writes the font set-up from its template: cmake -DINPUT=... -DOUTPUT=... -DFONT_DIR=... -P this file.
configure_file(${INPUT} ${OUTPUT} @ONLY)
