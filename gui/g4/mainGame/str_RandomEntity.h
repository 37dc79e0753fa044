#pragma once

/// A value with its relative weight (any positive real) for RandomUtil::randomFromVector.
template <typename T> struct str_RandomEntity {
    str_RandomEntity(T value, float weight) : value(value), weight(weight) {}

    T value;
    float weight;
};
