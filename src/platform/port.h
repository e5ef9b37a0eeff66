#pragma once

// How the window-free code reaches a service that the program or a test provides: an abstract interface, one
// installed implementation at a time (not owned), and a fallback while none is installed. Every port's setter
// has the shape `Interface* setX(Interface*)`, taking nullptr for the fallback and giving back the previous one.
template <class Interface> class Port {
public:
    explicit Port(Interface& fallback) : m_fallback(fallback) {}

    Interface& get() const { return m_installed ? *m_installed : m_fallback; }
    Interface* installed() const { return m_installed; }
    Interface* install(Interface* replacement) {
        Interface* previous = m_installed;
        m_installed = replacement;
        return previous;
    }

private:
    Interface& m_fallback;
    Interface* m_installed = nullptr;
};

// Installs a replacement through a port's setter for the guard's lifetime and puts back what was there before.
template <class Interface> class ScopedOverride {
public:
    using Setter = Interface* (*)(Interface*);
    ScopedOverride(Setter set, Interface* replacement) : m_set(set), m_previous(set(replacement)) {}
    ~ScopedOverride() { m_set(m_previous); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    Setter m_set;
    Interface* m_previous;
};
