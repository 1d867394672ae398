// placeholder; filled by its owner
namespace kz28 {}
