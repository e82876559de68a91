// Bytes in memory of their own that grows without being filled first: a file is
// read straight into fresh memory, and memory that held a text is read over again,
// so a large text costs no pass that only writes zeros before the bytes come.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

// Memory for at least n bytes that nothing fills: fresh pages come from the kernel
// zeroed once, and nothing writes them again before they are used. Large memory lies
// in whole huge pages. n becomes the bytes taken.
char* take_unfilled(size_t& n);
// Gives back memory take_unfilled took for n bytes (n as asked or as taken).
void give_unfilled(char* p, size_t n);

// Gives back the memory of a byte buffer of `capacity` bytes.
struct byte_buffer_giver {
  size_t capacity = 0;
  void operator()(char* p) const { give_unfilled(p, capacity); }
};

// An allocator of such memory for a large array of plain values made once: an
// element made without a value is left as the memory holds it, not zeroed.
template <class T>
struct unfilled_allocator {
  using value_type = T;
  unfilled_allocator() = default;
  template <class U>
  unfilled_allocator(const unfilled_allocator<U>&) {}
  T* allocate(size_t n) {
    size_t bytes = n * sizeof(T);
    return reinterpret_cast<T*>(take_unfilled(bytes));
  }
  void deallocate(T* p, size_t n) { give_unfilled(reinterpret_cast<char*>(p), n * sizeof(T)); }
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const unfilled_allocator<U>&) const {
    return true;
  }
};

class byte_buffer {
 public:
  byte_buffer() = default;
  explicit byte_buffer(std::string_view bytes) { append(bytes); }
  byte_buffer(byte_buffer&& other) noexcept { swap(other); }
  byte_buffer& operator=(byte_buffer&& other) noexcept {
    byte_buffer(std::move(other)).swap(*this);
    return *this;
  }
  byte_buffer(const byte_buffer&) = delete;
  byte_buffer& operator=(const byte_buffer&) = delete;

  const char* data() const { return bytes_.get(); }
  char* data() { return bytes_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  std::string_view view() const { return {bytes_.get(), size_}; }
  char operator[](size_t i) const { return bytes_[i]; }
  char& operator[](size_t i) { return bytes_[i]; }
  char back() const { return bytes_[size_ - 1]; }

  // Room for n bytes in all, the bytes held kept; large memory in whole huge pages.
  void reserve(size_t n);
  // Room for n bytes in all where the bytes held do not matter: memory too small is
  // given back before new memory is taken, and nothing is copied. The length becomes 0.
  void reserve_discarding(size_t n);
  // The length becomes n, at most the capacity. Bytes past the old length are what
  // the memory held: the caller writes them.
  void set_size(size_t n) { size_ = n; }
  void push_back(char c);
  void append(std::string_view s);
  // No bytes; the memory is kept for the next text.
  void clear() { size_ = 0; }
  // No bytes and no memory.
  void release() { byte_buffer().swap(*this); }
  // Memory of the length held, where much more was held.
  void shrink_to_fit();
  void swap(byte_buffer& other) noexcept;

 private:
  // New memory for n bytes with the first `keep` bytes copied over.
  void regrow(size_t n, size_t keep);

  std::unique_ptr<char[], byte_buffer_giver> bytes_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
