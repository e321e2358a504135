/* The class-library container, embedded as the library's resource "zub".
   Page aligned: start-up maps these bytes of the library's file straight into
   the VM arena instead of copying them (the class pool inside is used in
   place). */
  .section .rodata.zub_container, "a"
  .balign 4096
  .globl zubEmbeddedContainer
  .hidden zubEmbeddedContainer
zubEmbeddedContainer:
  .incbin ZUB_CONTAINER_PATH
  .globl zubEmbeddedContainerEnd
  .hidden zubEmbeddedContainerEnd
zubEmbeddedContainerEnd:
  .byte 0
  .section .note.GNU-stack, "", @progbits
