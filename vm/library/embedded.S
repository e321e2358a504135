/* The class-library container, embedded as the library's resource "zub"
   (16-byte aligned: the class pool inside is used in place). */
  .section .rodata.zub_container, "a"
  .balign 16
  .globl zubEmbeddedContainer
  .hidden zubEmbeddedContainer
zubEmbeddedContainer:
  .incbin ZUB_CONTAINER_PATH
  .globl zubEmbeddedContainerEnd
  .hidden zubEmbeddedContainerEnd
zubEmbeddedContainerEnd:
  .byte 0
  .section .note.GNU-stack, "", @progbits
