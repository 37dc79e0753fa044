#pragma once

/// A value with its relative weight (any positive real) for RandomUtil::randomFromVector.
template <typename T> struct str_RandomEntity {
    str_RandomEntity(T item, float chance) : value(item), weight(chance) {}

    T value;
    float weight;
};
