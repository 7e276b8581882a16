// Compiled into every core library: the build stops here when QtWidgets or
// QtPrintSupport reaches a core library, directly or through a dependency.
#if defined(QT_WIDGETS_LIB) || defined(QT_PRINTSUPPORT_LIB)
#error "a core library must not depend on QtWidgets or QtPrintSupport"
#endif
#if __has_include(<QWidget>) || __has_include(<QPrinter>)
#error "a core library must not see the QtWidgets or QtPrintSupport headers"
#endif
