#include "tools/replay/Stdio.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace dentaku::replay {

// In text mode the C runtime turns CRLF into LF and stops at Ctrl-Z on input,
// and writes every LF as CRLF. A stream that is closed has no mode to set.
void UseBinaryStdio() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace dentaku::replay
