// One libFuzzer program; QQ_FUZZ_TARGET names which harness it drives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/harness.h"

// libFuzzer calls this once per input, and the bytes are only viewed, not copied. A fault shows as
// an abort or an escaped exception, not through the return value. The build must define one target
// macro, or compilation stops at the error below.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  using qq::saves::Store;
#if defined(QQ_FUZZ_TARGET_save)
  qq::fuzz::store(Store::Save, in);
#elif defined(QQ_FUZZ_TARGET_events)
  qq::fuzz::store(Store::Events, in);
#elif defined(QQ_FUZZ_TARGET_history)
  qq::fuzz::store(Store::History, in);
#elif defined(QQ_FUZZ_TARGET_chengjiu)
  qq::fuzz::store(Store::Chengjiu, in);
#elif defined(QQ_FUZZ_TARGET_journal)
  qq::fuzz::journal(in);
#elif defined(QQ_FUZZ_TARGET_tables)
  qq::fuzz::tables(QQ_RES_DIR, in);
#elif defined(QQ_FUZZ_TARGET_layout)
  qq::fuzz::layout(in);
#elif defined(QQ_FUZZ_TARGET_richtext)
  qq::fuzz::richText(in);
#elif defined(QQ_FUZZ_TARGET_play)
  qq::fuzz::play(QQ_RES_DIR, in);
#else
#error "QQ_FUZZ_TARGET_<name> names the harness"
#endif
  // Zero lets libFuzzer keep the input in its corpus; play's count is dropped.
  return 0;
}
