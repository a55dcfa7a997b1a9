#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

// The amplitudes of one trace, read as doubles. Most recorders write 16-bit or
// 24-bit integers or single-precision floats, whose values a float holds
// exactly; such a trace keeps 4 bytes a sample instead of 8, and 16-bit
// integers given as such keep their 2. A trace with any value a float cannot
// hold exactly (32-bit integers beyond 2^24, doubles, results of processing)
// keeps doubles. Either way every value reads back bit for bit as it was
// given.
class TraceSamples {
public:
    using value_type = double;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = double;
    using const_reference = double;

    // Random-access iterator over the values; it reads, never writes.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = double;

        const_iterator() = default;
        const_iterator(const TraceSamples* owner, std::size_t i) : owner_(owner), i_(difference_type(i)) {}

        double operator*() const { return (*owner_)[std::size_t(i_)]; }
        double operator[](difference_type n) const { return (*owner_)[std::size_t(i_ + n)]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { const_iterator b = *this; ++i_; return b; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator operator--(int) { const_iterator b = *this; --i_; return b; }
        const_iterator& operator+=(difference_type n) { i_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { i_ -= n; return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.i_ - b.i_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.i_ != b.i_; }
        friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.i_ < b.i_; }
        friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.i_ > b.i_; }
        friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.i_ <= b.i_; }
        friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.i_ >= b.i_; }

    private:
        const TraceSamples* owner_ = nullptr;
        difference_type i_ = 0;
    };
    using iterator = const_iterator;

    TraceSamples() = default;
    TraceSamples(const TraceSamples&) = default;
    TraceSamples(TraceSamples&&) noexcept = default;
    TraceSamples& operator=(TraceSamples&&) noexcept = default;
    // A copy holds only the storage of what it copies.
    TraceSamples& operator=(const TraceSamples& other)
    {
        if (this != &other)
            *this = TraceSamples(other);
        return *this;
    }
    // Takes the values, kept as floats when every one converts exactly.
    TraceSamples(std::vector<double>&& values);
    TraceSamples(const std::vector<double>& values) { assign(values.data(), values.size()); }
    TraceSamples(std::initializer_list<double> values) { assign(values.begin(), values.size()); }
    // Single-precision values, kept as they are.
    explicit TraceSamples(std::vector<float>&& values) : narrow_(std::move(values)) {}
    // 16-bit integer values (as recorders write them), kept in 2 bytes each.
    explicit TraceSamples(std::vector<std::int16_t>&& values) : short_(std::move(values)) {}
    // count copies of value.
    TraceSamples(std::size_t count, double value) { assign(std::vector<double>(count, value)); }

    TraceSamples& operator=(std::vector<double>&& values) { return *this = TraceSamples(std::move(values)); }
    TraceSamples& operator=(const std::vector<double>& values)
    {
        assign(values.data(), values.size());
        return *this;
    }
    TraceSamples& operator=(std::initializer_list<double> values)
    {
        assign(values.begin(), values.size());
        return *this;
    }

    // Replaces the values with count values from p.
    void assign(const double* p, std::size_t count);
    void assign(std::vector<double> values) { *this = TraceSamples(std::move(values)); }
    void assign(std::size_t count, double value) { *this = TraceSamples(count, value); }
    // Lets edit change the values as a vector of doubles, then keeps the
    // result (as floats again when they fit).
    template <class Edit>
    void modify(Edit&& edit)
    {
        std::vector<double> values = toVector();
        edit(values);
        *this = TraceSamples(std::move(values));
    }
    void clear()
    {
        std::vector<float>().swap(narrow_);
        std::vector<double>().swap(wide_);
        std::vector<std::int16_t>().swap(short_);
    }

    std::size_t size() const
    {
        return !narrow_.empty() ? narrow_.size() : !short_.empty() ? short_.size() : wide_.size();
    }
    bool empty() const { return narrow_.empty() && wide_.empty() && short_.empty(); }
    double operator[](std::size_t i) const
    {
        if (!narrow_.empty())
            return double(narrow_[i]);
        return short_.empty() ? wide_[i] : double(short_[i]);
    }
    double at(std::size_t i) const
    {
        if (i >= size())
            throw std::out_of_range("trace sample index out of range");
        return (*this)[i];
    }
    double front() const { return (*this)[0]; }
    double back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The values as a vector of doubles (a copy).
    std::vector<double> toVector() const;

    // The storage: exactly one of these is non-null when there are values.
    const float* floats() const { return narrow_.empty() ? nullptr : narrow_.data(); }
    const double* doubles() const { return wide_.empty() ? nullptr : wide_.data(); }
    const std::int16_t* shorts() const { return short_.empty() ? nullptr : short_.data(); }
    // Bytes held for the values.
    std::size_t storageBytes() const
    {
        return narrow_.capacity() * sizeof(float) + wide_.capacity() * sizeof(double)
               + short_.capacity() * sizeof(std::int16_t);
    }

    friend bool operator==(const TraceSamples& a, const TraceSamples& b);
    friend bool operator!=(const TraceSamples& a, const TraceSamples& b) { return !(a == b); }
    friend bool operator==(const TraceSamples& a, const std::vector<double>& b);
    friend bool operator==(const std::vector<double>& a, const TraceSamples& b) { return b == a; }
    friend bool operator!=(const TraceSamples& a, const std::vector<double>& b) { return !(a == b); }
    friend bool operator!=(const std::vector<double>& a, const TraceSamples& b) { return !(b == a); }

private:
    // At most one holds the values.
    std::vector<float> narrow_;
    std::vector<double> wide_;
    std::vector<std::int16_t> short_;
};

// True when every value of [p, p + count) converts to a float and back to the
// same bits.
bool fitsInFloats(const double* p, std::size_t count);
