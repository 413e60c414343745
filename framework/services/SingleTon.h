#pragma once

/// Gives `T` one instance, made on first use and destroyed when the process ends.
template <class T>
class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

    virtual ~SingleTon() = default;
};
