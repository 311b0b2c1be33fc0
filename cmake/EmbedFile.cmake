# Turns one file into a C++ source that registers its bytes with the resource table.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR size "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}"
"// Generated from ${NAME}.
#include \"platform/core/Resources.h\"
namespace td::embedded {
static const unsigned char kData[] = {
${bytes}0x00};
void RegisterAsset${INDEX}() {
  Resources::RegisterEmbedded(\"${NAME}\", std::string_view(reinterpret_cast<const char*>(kData), ${size}));
}
}
")
