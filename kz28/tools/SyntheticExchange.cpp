// The generator's own random numbers, so a seed gives the same file on
// every platform.
#include "kz28/tools/SyntheticExchange.h"

#include <algorithm>
#include <array>

#include "kz28/exchange/JwwRecords.h"
#include "kz28/exchange/internal/CommandText.h"

namespace kz28 {
namespace {

// splitmix64: tiny, and the same sequence on every compiler and platform.
class Rng {
 public:
  Rng(uint64_t seed, bool precise) : s_(seed), precise_(precise) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int32_t Below(int32_t n) { return n <= 1 ? 0 : static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
  bool OneIn(int32_t n) { return Below(n) == 0; }
  // Three decimals, so every number has a short exact text; or 15
  // significant digits below 10, 100 or 1000.
  double Coord() {
    if (!precise_) return (Below(2000001) - 1000000) / 1000.0;
    static constexpr double kScale[] = {1e14, 1e13, 1e12};
    const double v = static_cast<double>(100000000000000ULL + Next() % 900000000000000ULL) / kScale[Below(3)];
    return OneIn(2) ? -v : v;
  }
  double Size(int32_t lo, int32_t hi) {
    if (!precise_) return lo + Below((hi - lo) * 100 + 1) / 100.0;
    return lo + (hi - lo) * (static_cast<double>(Next() >> 11) * 0x1p-53);
  }

 private:
  uint64_t s_;
  bool precise_;
};

// Texts the ANSI code page 932 can hold; blanks and quotes inside on purpose.
constexpr std::array<const char16_t*, 6> kTexts = {u"寸法",     u"abc",    u"two  blanks",
                                                   u"引用\"符", u"１２３", u"x"};
constexpr std::array<const char16_t*, 2> kFonts = {u"ＭＳ ゴシック", u"ＭＳ 明朝"};
constexpr std::array<double, 4> kScales = {1, 20, 50, 100};
constexpr std::array<int32_t, 4> kScCodes = {-1, 0, 5, 100};

class Generator {
 public:
  Generator(const GeneratorOptions& o, const std::function<void(const Text&)>& sink)
      : o_(o), sink_(sink), rng_(o.seed, o.precise) {}

  void Run() {
    Header();
    int32_t left = std::max(o_.entities, 0);
    int32_t plLeft = std::clamp(o_.polylines, 0, std::max(left - 1, 0));
    if (left == 0) return;
    // The first entity stays in the host's current state, so that a file
    // written back starts with the same current layer group and layer.
    PlainLine();
    --left;
    while (left > 0) {
      if (plLeft > 0 && (left <= plLeft || rng_.Below(left) < plLeft * 4)) {
        const int32_t len = 1 + rng_.Below(std::min(6, left - (plLeft - 1)));
        Polyline(len);
        left -= len;
        --plLeft;
      } else {
        if (rng_.OneIn(3)) StateChange();
        if (o_.sendable) {
          const KindFn kind = kSendable[rng_.Below(static_cast<int32_t>(kSendable.size()))];
          if (kind != &Generator::Dimension && rng_.OneIn(8)) Flags();
          (this->*kind)();
        } else {
          if (rng_.OneIn(8)) Flags();
          (this->*kKinds[rng_.Below(static_cast<int32_t>(kKinds.size()))])();
        }
        --left;
      }
    }
  }

  // Whether every kind has its generator, checked once the tables stand.
  static constexpr bool EveryKindGenerated();

 private:
  using KindFn = void (Generator::*)();
  using StateFn = void (Generator::*)();
  static const std::array<KindFn, kEntKindCount> kKinds;
  static const std::array<KindFn, kEntKindCount - 1> kSendable;  // every kind but blocks
  static const std::array<StateFn, 10> kStates;

  void Put(detail::CommandText& c) { sink_(c.Take()); }
  void Put(const char16_t* s) { sink_(Text(s)); }

  void Header() {
    Put(u"file=C:\\jww\\kz28 sample.jww");
    Put(detail::CommandText(u"hk").Num(0));
    detail::CommandText hs(u"hs");
    for (int k = 0; k < 16; ++k) hs.Num(kScales[rng_.Below(4)]);
    Put(hs);
    Put(detail::CommandText(u"hzs").Num(420).Num(297));
    detail::CommandText w(u"hcw"), h(u"hch"), d(u"hcd"), c(u"hcc");
    for (int k = 1; k <= 10; ++k) {
      w.Num(k);
      h.Num(k);
      d.Num(k > 2 ? 0.5 : 0);
      c.Int(k > 2 ? 2 : 1);
    }
    Put(w);
    Put(h);
    Put(d);
    Put(c);
    Put(detail::CommandText(u"hn").Num(-100).Num(-100).Num(100).Num(100));
    // The host's current attributes.
    Put(detail::CommandText(u"lg").JoinHex(rng_.Below(16)));
    Put(detail::CommandText(u"ly").JoinHex(rng_.Below(16)));
    Put(detail::CommandText(u"lc").JoinInt(1 + rng_.Below(9)));
    Put(detail::CommandText(u"lt").JoinInt(1 + rng_.Below(9)));
    Put(detail::CommandText(u"lw").JoinInt(rng_.Below(4)));
    Put(detail::CommandText(u"cn\"$").Join(kFonts[0]));
    Put(detail::CommandText(u"cn").JoinInt(1 + rng_.Below(10)));
    for (int k = 1; k <= 4; ++k)
      Put(detail::CommandText(u"hp").JoinInt(k).Num(rng_.Coord()).Num(rng_.Coord()));
  }

  // --- attribute records ------------------------------------------------------
  void StateChange() { (this->*kStates[rng_.Below(static_cast<int32_t>(kStates.size()))])(); }
  void SetLGrp() { Put(detail::CommandText(u"lg").JoinHex(rng_.Below(16))); }
  void SetLay() { Put(detail::CommandText(u"ly").JoinHex(rng_.Below(16))); }
  void SetCol() { Put(detail::CommandText(u"lc").JoinInt(1 + rng_.Below(9))); }
  void SetLtp() { Put(detail::CommandText(u"lt").JoinInt(1 + rng_.Below(9))); }
  void SetWid() { Put(detail::CommandText(u"lw").JoinInt(rng_.Below(6))); }
  void SetMbs() { Put(detail::CommandText(u"cc").JoinInt(rng_.Below(9))); }
  void SetFont() { Put(detail::CommandText(u"cn\"$").Join(kFonts[rng_.Below(2)])); }
  void SetPCol() { Put(detail::CommandText(u"pn").JoinInt(1 + rng_.Below(9))); }
  void SetSCol() { Put(detail::CommandText(u"lc10").Int(rng_.Below(16777216))); }
  void SetMjs() {
    if (rng_.OneIn(3)) {
      Put(detail::CommandText(u"cn0")
              .Num(rng_.Size(1, 9))
              .Num(rng_.Size(1, 9))
              .Num(rng_.Size(0, 2))
              .Int(1 + rng_.Below(9)));
    } else {
      Put(detail::CommandText(u"cn").JoinInt(1 + rng_.Below(10)));
    }
  }
  void Flags() {
    const int32_t n = 1 + rng_.Below(2);
    int32_t codes[2] = {};
    for (int32_t k = 0; k < n; ++k) codes[k] = 1 + rng_.Below(5);
    // The host's z4 goes when z5 stands beside it.
    const bool both = n == 2 && ((codes[0] == 4 && codes[1] == 5) || (codes[0] == 5 && codes[1] == 4));
    for (int32_t k = 0; k < n; ++k)
      if (!(o_.sendable && both && codes[k] == 4)) Put(detail::CommandText(u"z").JoinInt(codes[k]));
  }

  // --- entities -----------------------------------------------------------------
  void PlainLine() {
    const double x = rng_.Coord(), y = rng_.Coord();
    Put(detail::CommandText(u"").Num(x).Num(y).Num(x + rng_.Size(1, 50)).Num(y + rng_.Size(0, 50)));
  }
  void Circle() {
    Put(detail::CommandText(u"ci").Num(rng_.Coord()).Num(rng_.Coord()).Num(rng_.Size(1, 100)));
  }
  void Arc() {
    Put(detail::CommandText(u"ci")
            .Num(rng_.Coord())
            .Num(rng_.Coord())
            .Num(rng_.Size(1, 100))
            .Num(rng_.Below(360))
            .Num(rng_.Below(360))
            .Num(rng_.OneIn(2) ? 1 : rng_.Size(1, 3) / 4)
            .Num(rng_.Below(360)));
  }
  void TextRec() {
    detail::CommandText r(detail::kTextCodes[rng_.Below(10)]);
    r.Num(rng_.Coord()).Num(rng_.Coord()).Num(1 + rng_.Below(3)).Num(rng_.Below(3));
    Put(r.QuotedRest(kTexts[rng_.Below(static_cast<int32_t>(kTexts.size()))]));
  }
  void Point() { Put(detail::CommandText(u"pt").Num(rng_.Coord()).Num(rng_.Coord())); }
  void Marker() {
    Put(detail::CommandText(u"pt")
            .Num(rng_.Coord())
            .Num(rng_.Coord())
            .Num(rng_.OneIn(2) ? 1 : rng_.Size(1, 4))
            .Num(rng_.Below(360))
            .Int(rng_.Below(19) - 7));
  }
  void Dimension() {
    Put(u"msg");
    PlainLine();
    detail::CommandText t(u"cs");
    t.Num(rng_.Coord()).Num(rng_.Coord()).Num(1).Num(0);
    const bool blank = rng_.OneIn(2) && !o_.sendable;
    Put(t.QuotedRest(blank ? Text() : FloatToText(rng_.Size(1, 5000))));
  }
  void Block() {
    Put(detail::CommandText(u"BL")
            .Num(rng_.Coord())
            .Num(rng_.Coord())
            .QuotedRest(u"blk " + IntToText(rng_.Below(9))));
  }
  void Solid2() {
    const double x = rng_.Coord(), y = rng_.Coord();
    Put(detail::CommandText(u"sl").Num(x).Num(y).Num(x + rng_.Size(1, 9)).Num(y + rng_.Size(0, 9)));
  }
  void Solid3() {
    const double x = rng_.Coord(), y = rng_.Coord();
    Put(detail::CommandText(u"sl")
            .Num(x)
            .Num(y)
            .Num(x + rng_.Size(1, 9))
            .Num(y)
            .Num(x)
            .Num(y + rng_.Size(1, 9)));
  }
  void Solid4() {
    const double x = rng_.Coord(), y = rng_.Coord(), a = rng_.Size(1, 9), b = rng_.Size(1, 9);
    Put(detail::CommandText(u"sl").Num(x).Num(y).Num(x + a).Num(y).Num(x + a).Num(y + b).Num(x).Num(y + b));
  }
  detail::CommandText Round(const char16_t* code) {
    detail::CommandText r(code);
    r.Num(rng_.Coord()).Num(rng_.Coord()).Num(rng_.Size(2, 50)).Num(rng_.OneIn(2) ? 1 : 0.5);
    r.Num(rng_.Below(360)).Num(rng_.Below(360)).Num(rng_.Below(360));
    return r;
  }
  void SolidC() { Put(Round(u"sc").Int(kScCodes[rng_.Below(4)])); }
  void SolidE() { Put(Round(u"se").Int(rng_.OneIn(2) ? 0 : 100)); }
  void SolidO() { Put(Round(u"so").Num(1)); }
  void SolidG() { Put(Round(u"sg").Num(1)); }

  // Attribute records go before the group: any of them inside would end it.
  void Polyline(int32_t segments) {
    if (rng_.OneIn(2)) StateChange();
    Put(u"pl");
    double x = rng_.Coord(), y = rng_.Coord();
    for (int32_t k = 0; k < segments; ++k) {
      if (rng_.OneIn(10)) Flags();
      const double nx = x + rng_.Size(1, 20), ny = y + rng_.Size(-20, 20);
      Put(detail::CommandText(u"").Num(x).Num(y).Num(nx).Num(ny));
      x = nx;
      y = ny;
    }
    Put(u"#");
  }

  const GeneratorOptions& o_;
  const std::function<void(const Text&)>& sink_;
  Rng rng_;
};

// In kind order; a kind missing here stops the build at the check below.
constexpr std::array<Generator::KindFn, kEntKindCount> Generator::kKinds = {
    &Generator::PlainLine, &Generator::Circle, &Generator::Arc,       &Generator::TextRec,
    &Generator::Point,     &Generator::Marker, &Generator::Dimension, &Generator::Block,
    &Generator::Solid2,    &Generator::Solid3, &Generator::Solid4,    &Generator::SolidC,
    &Generator::SolidE,    &Generator::SolidO, &Generator::SolidG};

constexpr std::array<Generator::KindFn, kEntKindCount - 1> Generator::kSendable = {
    &Generator::PlainLine, &Generator::Circle,    &Generator::Arc,    &Generator::TextRec, &Generator::Point,
    &Generator::Marker,    &Generator::Dimension, &Generator::Solid2, &Generator::Solid3,  &Generator::Solid4,
    &Generator::SolidC,    &Generator::SolidE,    &Generator::SolidO, &Generator::SolidG};

constexpr bool Generator::EveryKindGenerated() {
  auto full = [](const auto& table) {
    return std::ranges::none_of(table, [](KindFn f) { return f == nullptr; });
  };
  return full(kKinds) && full(kSendable);
}
static_assert(Generator::EveryKindGenerated(), "a kind of EntityKinds.def has no generator");

const std::array<Generator::StateFn, 10> Generator::kStates = {
    &Generator::SetLGrp, &Generator::SetLay,  &Generator::SetCol,  &Generator::SetLtp,  &Generator::SetWid,
    &Generator::SetMbs,  &Generator::SetFont, &Generator::SetPCol, &Generator::SetSCol, &Generator::SetMjs};

}  // namespace

void GenerateExchange(const GeneratorOptions& o, const std::function<void(const Text&)>& sink) {
  Generator(o, sink).Run();
}

std::vector<Text> GenerateExchangeLines(const GeneratorOptions& o) {
  std::vector<Text> lines;
  lines.reserve(static_cast<size_t>(std::max(o.entities, 0)) * 3 / 2 + 32);
  GenerateExchange(o, [&lines](const Text& l) { lines.push_back(l); });
  return lines;
}

}  // namespace kz28
