#pragma once
// Deterministic pseudo-random numbers for the demo data (the same seed gives
// the same sequence on every platform), and Brazilian registration numbers
// with valid check digits.

#include <QString>

#include <cstdint>
#include <vector>

namespace server::schema {

class DemoRandom
{
  public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [low, high].
    int between(int low, int high);
    double between(double low, double high);
    // True with the given probability (0..1).
    bool chance(double probability);
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[std::size_t(between(0, int(items.size()) - 1))];
    }

  private:
    std::uint64_t state_;
};

// Registration numbers from a base number, with their check digits.
QString cnpjFor(qlonglong base);    // 14 digits
QString cpfFor(qlonglong base);     // 11 digits
QString suframaFor(qlonglong base); // 9 digits

} // namespace server::schema
