#include "toolslib/numeric.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/numbers.h"

namespace {

constexpr double TOLERANCE = 1e-5;

// The result of the last extremes search, asked for after it; each search fills it anew.
LastExtremes g_extremes;

bool equal_within(double a, double b) {
    double d = a - b;
    return d > -TOLERANCE && d < TOLERANCE;
}

// Strictly before within the tolerance; stable sorting keeps equal values in order (the
// tolerance makes "equal" non-transitive, which only the merge-based stable sort survives).
bool before(double a, double b, int ascending) {
    return ascending ? a - b <= -TOLERANCE : b - a <= -TOLERANCE;
}

void fill_extremes(int n, const double* values) {
    g_extremes = LastExtremes{};
    for (int i = 0; i < n; ++i) {
        if (values[i] > g_extremes.largest) {
            g_extremes.largest = values[i];
            g_extremes.index_of_largest = i;
        }
        if (values[i] < g_extremes.smallest) {
            g_extremes.smallest = values[i];
            g_extremes.index_of_smallest = i;
        }
    }
}

// va at ka, vb at kb, combined at x as the interpolation rule says.
double combine(double va, double vb, double ka, double kb, double x) {
    if (equal_within(va, vb)) return va;
    if (ka != kb) return va + (vb - va) / (kb - ka) * (x - ka);
    return x >= 0 ? 1e100 : -1e100;
}

} // namespace

void swap_doubles(double* a, double* b) {
    double t = *a;
    *a = *b;
    *b = t;
}

void sort_index_by_value(int n, const double* values, int* index, int ascending) {
    if (n <= 0) return;
    if (ascending) {
        sort_index_ascending(values, index, n);
        return;
    }
    for (int i = 0; i < n; ++i)
        index[i] = i;
    std::stable_sort(index, index + n,
                     [values](int a, int b) { return before(values[a], values[b], 0); });
}

void sort_index_by_int(int n, const int* values, int* index, int ascending) {
    if (n <= 0) return;
    for (int i = 0; i < n; ++i)
        index[i] = i;
    std::stable_sort(index, index + n, [values, ascending](int a, int b) {
        return ascending ? values[a] < values[b] : values[a] > values[b];
    });
}

void sort_doubles(int n, double* values, int ascending) {
    if (n <= 0) return;
    std::stable_sort(values, values + n,
                     [ascending](double a, double b) { return before(a, b, ascending); });
}

int sort_doubles_unique(int n, double* values, int ascending, int decimals) {
    if (n <= 0) return 0;
    sort_doubles(n, values, ascending);
    std::vector<double> sorted(values, values + n);
    int kept = 1;
    for (int i = 1; i < n; ++i)
        if (round_decimals(sorted[i] - sorted[i - 1], decimals) != 0) values[kept++] = sorted[i];
    return kept;
}

void sort_pairs_by_key(int n, double* keys, double* second, int ascending, int by_second,
                       int decimals) {
    if (n <= 0) return;
    std::vector<int> index(n);
    sort_index_by_value(n, keys, index.data(), ascending);
    if (by_second > 0) {
        int start = 0;
        for (int i = 1; i <= n; ++i) {
            bool same = i < n && round_decimals(std::fabs(keys[index[i]] - keys[index[i - 1]]),
                                                decimals) == 0;
            if (same) continue;
            std::stable_sort(index.begin() + start, index.begin() + i,
                             [second](int a, int b) { return before(second[a], second[b], 1); });
            start = i;
        }
    }
    std::vector<double> k(n), s(n);
    for (int i = 0; i < n; ++i)
        k[i] = keys[index[i]], s[i] = second[index[i]];
    std::copy(k.begin(), k.end(), keys);
    std::copy(s.begin(), s.end(), second);
}

double power_positive(double x, double y) {
    if (x <= 0) return 0;
    if (y == 2) return x * x;
    return std::pow(x, y);
}

double table_interpolate(const double* table, int n, int stride, double x, int key_column,
                         int value_column, int extrapolate) {
    if (!table || n < 1) return 0;
    auto key = [&](int j) { return table[j * stride + key_column]; };
    auto value = [&](int j) { return table[j * stride + value_column]; };
    if (n == 1) return value(0);
    const bool ascending = key(n - 1) > key(0);
    int a = n - 2, b = n - 1;
    for (int j = 1; j < n; ++j)
        if (ascending ? x <= key(j) : x >= key(j)) {
            a = j - 1, b = j;
            break;
        }
    if (!extrapolate) {
        if (ascending) {
            if (x > key(n - 1) + TOLERANCE)
                a = b = n - 1;
            else if (x < key(0) - TOLERANCE)
                a = b = 0;
        } else {
            if (x < key(n - 1) - TOLERANCE)
                a = b = n - 1;
            else if (x > key(0) + TOLERANCE)
                a = b = 0;
        }
    }
    return combine(value(a), value(b), key(a), key(b), x);
}

double table_interpolate_2d(const double* table, int rows, int columns, double row_key,
                            double column_key, int extrapolate) {
    if (!table || rows < 1 || columns < 1) return 0;
    const int stride = columns + 1;
    auto c = [&](int i) { return table[i]; }; // column key i = 1 .. columns
    const double h = column_key;
    int l = 1, r = columns >= 2 ? 2 : 1;
    if (columns >= 2) {
        const bool descending = c(1) > c(2);
        if (descending ? h < c(2) : h > c(2)) {
            if (columns > 2) {
                l = columns - 1;
                for (int i = 2; i <= columns - 1; ++i)
                    if (descending ? h >= c(i + 1) : h <= c(i + 1)) {
                        l = i;
                        break;
                    }
            }
        }
        r = l + 1;
        if (!extrapolate) {
            double first = c(1), last = c(columns);
            if (descending ? h < last - TOLERANCE : h > last + TOLERANCE)
                l = r = columns;
            else if (descending ? h > first + TOLERANCE : h < first - TOLERANCE)
                l = r = 1;
        }
    }
    const double* body = table + stride;
    double va = table_interpolate(body, rows, stride, row_key, 0, l, extrapolate);
    double vb = table_interpolate(body, rows, stride, row_key, 0, r, extrapolate);
    return combine(va, vb, c(l), c(r), h);
}

const LastExtremes& last_extremes() {
    return g_extremes;
}

double max_with_index(int n, const double* values) {
    fill_extremes(n, values);
    return g_extremes.largest;
}

double min_with_index(int n, const double* values) {
    fill_extremes(n, values);
    return g_extremes.smallest;
}

int index_of_max(int n, const double* values) {
    fill_extremes(n, values);
    return g_extremes.index_of_largest;
}

int index_of_min(int n, const double* values) {
    fill_extremes(n, values);
    return g_extremes.index_of_smallest;
}
