#pragma once
// The demo data's random source: SplitMix64, the same sequence for the
// same seed on every platform and library (the standard distributions are
// not portable, so none is used).

#include <cstdint>
#include <vector>

namespace hostdb::generator {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double real() { return double(next() >> 11) * 0x1.0p-53; }
    double real(double low, double high) { return low + (high - low) * real(); }
    // Uniform integer in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + std::int64_t(next() % std::uint64_t(high - low + 1));
    }
    bool chance(double probability) { return real() < probability; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[std::size_t(next() % items.size())]; }

private:
    std::uint64_t state_;
};

} // namespace hostdb::generator
