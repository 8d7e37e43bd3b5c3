// stb's implementations for a build without Debian's compiled libstb (the Android build): the
// functions the engine calls from stb_truetype, stb_rect_pack, stb_image_write and stb_vorbis,
// compiled once from the same headers (Debian's layout, where stb_vorbis.h holds the decoder).
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_vorbis.h>
